/*
 * Runs the program as a child process in a temporary directory and collects its exit status, error
 * output and pictures. Start writes the script and forks, Wait reaps the child, and Run chains the
 * two, then adds the time and error text that Wait leaves unset. The directory goes with the
 * sandbox unless PONDARA_KEEP_E2E is set, so read its files before then.
 */
#include "tests/e2e/program_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void ProgramSandbox::WriteSettings(const std::string& text) const {
  std::filesystem::create_directories(ConfigDir());
  std::ofstream(ConfigDir() + "/PONDARA.INI") << text;
}

ProgramSandbox::ProgramSandbox() {
  char pattern[] = "/tmp/pondara-e2e-XXXXXX";
  dir_ = ::mkdtemp(pattern);
}

ProgramSandbox::~ProgramSandbox() {
  if (!dir_.empty() && !std::getenv("PONDARA_KEEP_E2E")) std::system(("rm -rf '" + dir_ + "'").c_str());
}

int ProgramSandbox::Start(const std::string& script, const std::string& script_name,
                          const std::vector<std::string>& extra_env) const {
  const std::string script_path = Path(script_name + ".txt");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // fork.
  std::ofstream(script_path) << script;
  const std::string err_path = Path(script_name + ".err");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("PONDARA_HOST", "headless", 1);
    ::setenv("PONDARA_SCRIPT", script_path.c_str(), 1);
    ::setenv("PONDARA_CONFIG_DIR", ConfigDir().c_str(), 1);
    ::setenv("PONDARA_DATA_DIR", PONDARA_BUILD_DIR "/data", 1);
    // putenv keeps the pointer itself; extra_env stays alive in the child until execl.
    for (const std::string& e : extra_env) ::putenv(const_cast<char*>(e.c_str()));
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    ::chdir(dir_.c_str());
    ::execl(PONDARA_PROGRAM, PONDARA_PROGRAM, static_cast<char*>(nullptr));
    // Reached only when execl fails; _Exit skips the exit handlers and buffered output copied from
    // the test process.
    std::_Exit(127);
  }
  return pid;
}

ProgramRun ProgramSandbox::Wait(int pid) const {
  ProgramRun run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by signal 11 gives 139.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

ProgramRun ProgramSandbox::Run(const std::string& script, const std::vector<std::string>& extra_env) const {
  static int counter = 0;
  const std::string name = "run" + std::to_string(++counter);
  const auto start = std::chrono::steady_clock::now();
  ProgramRun run = Wait(Start(script, name, extra_env));
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.stderr_text = ReadText(Path(name + ".err"));
  return run;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.pixels.assign(size_t(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return false;
  // Clears alpha so pixels compare as plain RGB: 0xFF336699 becomes 0x336699.
  for (uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  return true;
}
