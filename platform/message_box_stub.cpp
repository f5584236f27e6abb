/*
 * Prints caption and text to standard error and answers OK at once, whatever the flags.
 */
#include <cstdio>
#include "platform/message_box.h"
namespace plat {
int MessageBox(WindowHandle, const char* text, const char* caption, uint32_t) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return kIdOk;
}
}  // namespace plat
