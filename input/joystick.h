// The joystick and force feedback. No joystick is read yet.
#pragma once

void JoystickPoll();
void ForceFeedbackStart();
void ForceFeedbackEnd();
