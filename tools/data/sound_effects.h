// The game's sound effects, synthesised: each recipe makes the whole wave file of one sound.
#pragma once

#include <string>

std::string MakeClick();
std::string MakeLureSplash();
std::string MakeDrag(bool fly);
std::string MakeCast(bool fly);
std::string MakeReel(bool fly);
std::string MakeBump();
std::string MakeEveningLoop();
std::string MakeRainLoop();
std::string MakeChime();
std::string MakeHookSet();
std::string MakeFishSplash(bool big);
std::string MakePaddle();
std::string MakeLineStrain(int level);  // 1 .. 7
std::string MakeLineSnap(bool breaks);
std::string MakeFanfare();
std::string MakeScrape(bool deep);
std::string MakeWaterLoop(int strength);  // 1 lapping .. 5 roaring rapids
std::string MakeBirdCall(int call);       // 0 .. 19
std::string MakeExclamation(bool woman, int which);  // 0 .. 6
