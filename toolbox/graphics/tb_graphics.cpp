/*
 * Sets up the palettes, the span table and the first buffer; a repeated startup keeps that buffer
 * and leaves the current one alone.
 */
#include "toolbox/graphics/tb_graphics.h"

#include <memory>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_spans.h"
#include "toolbox/graphics/tb_system_palette.h"

namespace {
std::unique_ptr<TBBuffer> g_first;
}

void TBGraphicsStartup() {
  TBResetPalettes();
  TBSpanTable();
  if (!g_first) {
    g_first = std::make_unique<TBBuffer>(1, 1, true, 8);
    TBBuffer::SetCurrent(g_first.get());
  }
}

void TBGraphicsShutdown() {
  g_first.reset();
  TBResetPalettes();
}
