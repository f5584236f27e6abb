// The cost of showing a whole dirty 640 x 480 screen; compare with MemcpyScreen, a plain copy of
// the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"

namespace {

void BM_PresentFullDirtyScreen(benchmark::State& state) {
  plat::StartWindowSystem(std::make_unique<plat::HeadlessHost>(plat::Script{}), 1024, 768);
  TBGraphicsStartup();
  TBWindow::CreateParent("Bench", nullptr, 0xCF0000, 0, 0, 0, 0);
  const plat::WindowHandle play = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 192);
  auto* buffer = new TBWinBuffer(play, 8, true);
  buffer->SetFlags(kTBTrackDirty);
  for (int y = 0; y < 480; ++y) std::memset(buffer->PixelAddress(0, y), y & 255, 640);
  for (auto _ : state) {
    buffer->AddDirtyRect(0, 0, 640, 480, false);
    PresentFrame();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
  delete buffer;
  TBGraphicsShutdown();
  plat::StopWindowSystem();
  TBWindow::Reset();
}
BENCHMARK(BM_PresentFullDirtyScreen);


}  // namespace
