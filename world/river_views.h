// The per-frame steps of the travel view and the fishing view's water (world/water_animation.cpp).
#pragma once

void TravelStep();
void WaterAnimationStep();
void HatchStep();
// Closes the small windows the river views open (depth sounder, throttle, small map).
void CloseRiverViewPopups();
