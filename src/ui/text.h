#pragma once
#include <string>
#include <string_view>

// Text helpers of the dialog layer. Texts are Latin-1 bytes, one char per
// character, as the products and the settings files use them; a front end
// converts at its edge (Qt: QString::fromLatin1 / toLatin1).
namespace ui {

// Lower case of a Latin-1 character (A-Z and the accented capitals).
unsigned char FoldCase(unsigned char c);

// Upper case of a Latin-1 character (a-z and the accented small letters that
// have a capital), as an upper-case edit field shows what is typed.
unsigned char UpperCase(unsigned char c);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Name of bitmap resource `id` as controls carry it ("bitmaps/135"); the front
// end looks for the picture file under that name in the embedded resources.
std::string BitmapName(int id);
std::string IconName(int id);

}  // namespace ui
