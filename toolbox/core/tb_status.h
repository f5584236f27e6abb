// The Toolbox status code: one global integer that operations set where their behaviour says so.
#pragma once

enum TBStatusCode : int {
  kTBOk = 0,
  kTBFileNotOpened = 1,
  kTBBadData = 2,
  kTBNoMemory = 8,
  kTBIndexOutOfRange = 10,
  kTBUnsupportedButton = 11,
  kTBInterfaceTooNew = 12,
  kTBSoundRangeOverlap = 13,
  kTBSoundHardwareUnavailable = 14,
  kTBNoSoundDevice = 15,
};

int TBGetStatus();
void TBSetStatus(int code);
