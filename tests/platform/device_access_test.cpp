/*
 * Tests the access advice built from facts about a serial device node, and the gathering of those
 * facts from a node and a group file. node() builds Facts for a fixed path, owner and user,
 * varying only the group, the mode and two flags. AdviceFitsTheNode checks each advice text for
 * one phrase it must hold and one it must not. The second test, run only as root, gathers facts
 * from a fake node and a hand-written group file.
 */
#include "platform/device_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

using Facts = platform::DeviceAccess::Facts;

// Plain substring test, used so the checks hold whatever wording surrounds the key phrase.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The Facts fields are filled by position. listed and carried come last, after the user name
// "tech", and both default to false.
Facts node(const char* group, mode_t mode, bool listed = false, bool carried = false) {
    return Facts{"/dev/ttyUSB0", "root", group, mode, "tech", listed, carried};
}

// Group advice only for a group meant for users that may open the node;
// otherwise the node's owner and mode and a udev rule.
TEST(DeviceAccess, AdviceFitsTheNode) {
    // says must appear in the advice and never must not. For example, a 0600 node owned by root
    // must state the owner, group and mode and must never suggest joining root.
    struct Case {
        Facts facts;
        const char* says;
        const char* never;
    } cases[] = {
        {node("dialout", 0660), "sudo usermod -aG dialout $USER", "newgrp"},
        {node("uucp", 0660), "sudo usermod -aG uucp $USER", "udev"},
        {node("dialout", 0660, true), "log out and in again (or newgrp dialout)", "usermod"},
        {node("root", 0600), "owner \"root\" and group \"root\" with mode 0600", "usermod -aG root"},
        {node("root", 0660), "KERNEL==\"ttyUSB0\", GROUP=\"dialout\", MODE=\"0660\"", "usermod -aG root"},
        {node("dialout", 0600), "mode 0600", "usermod -aG dialout $USER), then"},
        {node("dialout", 0660, true, true), "something beyond the group", "usermod"},
    };
    for (const Case& c : cases) {
        const std::string text = platform::DeviceAccess::advice(c.facts);
        EXPECT_TRUE(contains(text, c.says)) << c.facts.groupName << " " << c.facts.mode << ": " << text;
        EXPECT_FALSE(contains(text, c.never)) << c.facts.groupName << " " << c.facts.mode << ": " << text;
    }
}

// A membership written to the group file after this process started.
TEST(DeviceAccess, MembershipTheSessionPredatesIsFound) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a fake node to another group";
    testsupport::TempDir dir;
    const std::string device = (dir.path() / "ttyUSB7").string();
    const std::string groups = (dir.path() / "group").string();
    std::ofstream(device).put('x');
    // Being root, this process can give the node to a group that is not in its own group list.
    const gid_t gid = 54321;  // a group this process does not carry
    ASSERT_EQ(::chown(device.c_str(), 0, gid), 0);
    ASSERT_EQ(::chmod(device.c_str(), 0660), 0);
    // The fake group file names this gid dialout and lists root as a member. The user is therefore
    // listed while the running process lacks the group, which is the case whose advice is newgrp.
    std::ofstream(groups) << "root:x:0:\ndialout:x:" << gid << ":someone,root\n";

    const Facts facts = platform::DeviceAccess::gather(device, groups);
    EXPECT_EQ(facts.groupName, "dialout");
    EXPECT_EQ(facts.mode, 0660u);
    EXPECT_TRUE(facts.userListed);
    EXPECT_FALSE(facts.processHasGroup);
    EXPECT_TRUE(contains(platform::DeviceAccess::advice(facts), "newgrp dialout"));
}

}  // namespace
