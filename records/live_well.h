// The live well: the window of the fish kept on a trip. It comes with the catches.
#pragma once

void CloseLiveWell();
