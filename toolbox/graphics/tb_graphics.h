// Start and end of the graphics module: the first buffer (1 x 1, 8 bits, so there is always a
// current buffer to draw into) and the Toolbox's palettes.
#pragma once

void TBGraphicsStartup();
void TBGraphicsShutdown();
