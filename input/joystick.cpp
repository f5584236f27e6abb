/*
 * Empty bodies: polling and force feedback calls return without any effect.
 */
#include "input/joystick.h"

void JoystickPoll() {}
void ForceFeedbackStart() {}
void ForceFeedbackEnd() {}
void ForceFeedbackKick(int) {}
