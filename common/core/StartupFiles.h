// The start-up files a driver reads from the program folder (the parameter
// file, the colour file, the start-up model) and the text of the shipped
// ones, which the build compiles into the driver: a driver started without
// them says so and starts from the shipped values, so a model gives the same
// results with or without the program folder's files.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace common {

struct StartupFile {
    const char* name;      // "Dralo.drl"
    std::string_view text; // the shipped file's text
};

// The shipped start-up files of the driver being built; each driver's build
// generates its own definition from the program folder's files.
std::span<const StartupFile> ShippedStartupFiles();

// The folder a driver reads its start-up files from: the program folder when
// it holds them all; otherwise a scratch folder holding a copy of each file
// the program folder has and the shipped text of each it lacks, each lacking
// one said on standard error (driver, file and program folder named). The
// scratch folder goes with the object.
class StartupFolder {
  public:
    StartupFolder(const std::string& programFolder, std::span<const StartupFile> files, const char* driver);
    ~StartupFolder();
    StartupFolder(const StartupFolder&) = delete;
    StartupFolder& operator=(const StartupFolder&) = delete;

    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
    std::string m_scratch; // empty when the program folder is read
};

} // namespace common
