// The joystick and force feedback. No joystick is read yet.
#pragma once

void JoystickPoll();
void ForceFeedbackStart();
void ForceFeedbackEnd();
// A jolt of the stick in proportion to strength (a fish's pull); nothing until force feedback
// drives a device.
void ForceFeedbackKick(int strength);
