// Runs the real program on the headless host with a script, in a settings directory of its own.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;
  std::string stderr_text;
  double seconds = 0;
};

class ProgramSandbox {
 public:
  ProgramSandbox();
  ~ProgramSandbox();
  ProgramSandbox(const ProgramSandbox&) = delete;
  ProgramSandbox& operator=(const ProgramSandbox&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string ConfigDir() const { return dir_ + "/config"; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Writes the program's settings file (PONDARA.INI) before a run.
  void WriteSettings(const std::string& text) const;

  // Writes the script and runs the program to its end. extra_env is "NAME=value" entries.
  ProgramRun Run(const std::string& script, const std::vector<std::string>& extra_env = {}) const;
  // Starts the program without waiting; Wait gives its result.
  int Start(const std::string& script, const std::string& script_name,
            const std::vector<std::string>& extra_env = {}) const;
  ProgramRun Wait(int pid) const;

 private:
  std::string dir_;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

bool ReadPng(const std::string& path, Picture& picture);
std::string ReadText(const std::string& path);
