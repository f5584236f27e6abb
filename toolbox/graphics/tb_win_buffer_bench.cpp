// The cost of showing a whole dirty 640 x 480 screen, engine side (the buffer's dirty list, the
// colouring into the window, the desktop, and the hand-over to a host that shows nothing):
// uncovered, as on every frame of the game, and under a dialog, where the desktop is composed.
// Compare with MemcpyDesktopBytes, a plain copy of the 640 x 480 x 4 bytes the present writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"

namespace {

void PresentFullDirtyScreen(benchmark::State& state, bool under_a_dialog) {
  plat::StartWindowSystem(std::make_unique<plat::HeadlessHost>(plat::Script{}), 1024, 768);
  TBGraphicsStartup();
  TBWindow::CreateParent("Bench", nullptr, 0xCF0000, 0, 0, 0, 0);
  const plat::WindowHandle play = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 192);
  if (under_a_dialog) {
    plat::WindowCreate dialog;
    dialog.kind = plat::WindowKind::kOwned;
    dialog.style = plat::WS_VISIBLE | plat::WS_CAPTION;
    dialog.client = {400, 300, 200, 100};
    dialog.parent = plat::MainWindow();
    plat::CreateWindow(dialog);
  }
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

void BM_PresentFullDirtyScreen(benchmark::State& state) { PresentFullDirtyScreen(state, false); }
BENCHMARK(BM_PresentFullDirtyScreen);

void BM_PresentFullDirtyScreenUnderADialog(benchmark::State& state) { PresentFullDirtyScreen(state, true); }
BENCHMARK(BM_PresentFullDirtyScreenUnderADialog);

void MemcpyDesktopBytes(benchmark::State& state) {
  std::vector<uint32_t> from(640 * 480, 0x123456), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(MemcpyDesktopBytes);

}  // namespace
