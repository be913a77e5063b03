/*
 * Checks the table of built-in firmware images and the loader that reads them. For each of the
 * five rows, the resource text must use CR LF line ends, load into the expected count of used
 * pages with pages 0 to 15 empty, contain the product name and version in its bytes, and give the
 * same bytes when written to a file and read by LoadHexFile. A second test checks that unknown ids
 * fail, empty a loader that was already filled, give -1 versions and find no row.
 */
#include "firmware/built_in_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "firmware/firmware_loader.h"
#include "platform/resources.h"
#include "support/temp_dir.h"

namespace {

// Used pages of each generated image (scripts/make_builtin_firmware.py prints them).
int ExpectedUsedPages(int resourceId) {
    // The counts are those of the generated images; an id outside the table gives -1.
    switch (resourceId) {
    case 214: return 86;
    case 199: return 77;
    case 190: return 108;
    case 216: return 65;
    case 222: return 145;
    }
    return -1;
}

// Joins every page's data in page order, used or not, so that two loaders compare over their whole
// image.
std::string ImageBytes(const FirmwareLoader& loader) {
    std::string bytes;
    for (int i = 0; i < loader.GetPageCount(); ++i)
        bytes.append(loader.GetPage(i).data.begin(), loader.GetPage(i).data.end());
    return bytes;
}

TEST(BuiltInImage, EachRowLoadsAPlausibleImageOfItsVersion) {
    ASSERT_EQ(GetBuiltInImages().size(), 5u);
    for (const auto& row : GetBuiltInImages()) {
        SCOPED_TRACE(std::string(row.productName));
        const auto text = platform::findResource(BuiltInResourceName(row.resourceId));
        ASSERT_TRUE(text);
        ASSERT_GE(text->size(), 2u);
        // The text must end in CR LF, and the loop below requires every LF to be preceded by a CR.
        EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
        for (std::size_t at = text->find('\n'); at != std::string_view::npos; at = text->find('\n', at + 1))
            ASSERT_EQ((*text)[at - 1], '\r') << "line end at " << at;

        FirmwareLoader loader;
        ASSERT_TRUE(loader.LoadBuiltInImage(row.resourceId));
        EXPECT_EQ(loader.CountUsedPages(), ExpectedUsedPages(row.resourceId));
        for (int i = 0; i < 16; ++i) EXPECT_FALSE(loader.GetPage(i).used) << "page " << i;
        EXPECT_EQ(loader.GetPage(16).data[1], 0xEF);  // reset vector: GOTO

        char version[64];
        // The minor version is zero-padded, so major 2 and minor 2 give "<name> v2.02".
        std::snprintf(version, sizeof version, "%s v%d.%02d", std::string(row.productName).c_str(),
                      GetBuiltInVersionMajor(row.resourceId), GetBuiltInVersionMinor(row.resourceId));
        EXPECT_NE(ImageBytes(loader).find(version), std::string::npos) << version;

        // The same text read as a file gives the same image.
        testsupport::TempDir dir;
        const auto path = dir.path() / std::string(row.imageName);
        std::ofstream(path, std::ios::binary) << *text;
        FirmwareLoader fromFile;
        // The file goes through the ordinary HEX reader; it must load with no damaged records and
        // match the built-in load byte for byte.
        const auto result = fromFile.LoadHexFile(path);
        EXPECT_TRUE(result.IsLoaded());
        EXPECT_EQ(result.damagedRecords, 0);
        EXPECT_EQ(ImageBytes(fromFile), ImageBytes(loader));
    }
}

TEST(BuiltInImage, UnknownIdGivesAnEmptyImage) {
    FirmwareLoader loader;
    // Loading 222 first fills the loader, so the zero count after the failed 215 load shows that a
    // failed load empties it.
    ASSERT_TRUE(loader.LoadBuiltInImage(222));
    EXPECT_FALSE(loader.LoadBuiltInImage(215));
    EXPECT_EQ(loader.CountUsedPages(), 0);
    // Both an unlisted id and 0 give -1 for the version parts.
    EXPECT_EQ(GetBuiltInVersionMajor(215), -1);
    EXPECT_EQ(GetBuiltInVersionMinor(0), -1);
    EXPECT_EQ(FindBuiltInImage(215), nullptr);
}

}  // namespace
