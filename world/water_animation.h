// The river's animated objects: fishing-view animations "riv%03d.anm" by object number, their
// calmer and rougher variants by the current, and the navigation pictures of "WATERANM.TBB".
#pragma once

#include <string>

constexpr const char* kNavigationPictures = "WATERANM.TBB";

// The object number to load for a current speed: the calm variant below 3, the rough one above
// 5, else itself. Orientation bits (above the low 12) are kept.
int ObjectForCurrent(int object, int currentSpeed);
// "riv%03d.anm" of the object number (low 12 bits).
std::string ObjectAnimationName(int object);
// The navigation picture of an object (low 12 bits), -1 for none (every number outside 300..569
// and most inside).
int NavigationPicture(int object);
