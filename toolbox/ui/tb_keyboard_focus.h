// Keyboard focus among buttons: Tab, Enter and Escape move the focus or press buttons. There are
// no buttons before interfaces exist.
#pragma once

void ButtonKeyStep();
