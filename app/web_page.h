// The maker's web page, opened in the desktop's browser. The address is the setting "WebPage"
// (an http or https address; anything else is refused) and the desktop's opener "xdg-open" is
// started directly, never through a shell.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kDefaultWebPage = "https://www.vantor.example/pondara/";

// An http:// or https:// address of printable characters without blanks or quotes, at most
// 2000 characters long.
bool IsWebAddress(std::string_view address);
// Starts the opener with the address as its one argument; true when it started.
bool OpenWebAddress(const std::string& address);
// The setting's address, or the default when the setting is missing or no web address.
std::string ProductWebPage();
bool OpenProductWebPage();
