#pragma once
#include <span>
#include <string>
#include <string_view>

// One firmware image carried inside the program. The rows' order is the order
// of the firmware page's drop-down.
struct BuiltInImage {
    std::string_view productName;
    std::string_view imageName;  // shown as the loaded file; its tag selects the hardware check
    int resourceId;
    int versionMajor;
    int versionMinor;
};

// The five built-in images in drop-down order.
std::span<const BuiltInImage> GetBuiltInImages();

// The row with that resource id, or nullptr.
const BuiltInImage* FindBuiltInImage(int resourceId);

// The embedded resource name of an image: "firmware/<resource id>.hex".
std::string BuiltInResourceName(int resourceId);

// Version columns of the row with that resource id; -1 for an id not in the table.
int GetBuiltInVersionMajor(int resourceId);
int GetBuiltInVersionMinor(int resourceId);
