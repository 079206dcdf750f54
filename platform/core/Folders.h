// The program folder (where the executable and its data files lie) and the
// working folder (the process's current folder, where temporary calculation
// files go).
#pragma once
#include <string>

namespace platform {

// Folder of the running executable, without a trailing '/'.
std::string ProgramFolder();
std::string WorkingFolder();
// False when the folder cannot be made current.
bool SetWorkingFolder(const std::string& folder);
// Makes the folder of a model file the working folder, so that the model's
// temporary calculation files go beside it and no other folder's are
// touched; returns the path made absolute (against the working folder it
// was given in), which stays valid after the change of folder. The folder
// is entered by its name, as it is at the call: a program that comes back
// to it later holds it (HeldFolder::Enter, ReturnToCurrentFolder) rather
// than entering the name again.
std::string EnterFolderOf(const std::string& path);
// The folder part of a path ("" for a bare name).
std::string FolderOf(const std::string& path);

// The current folder, held open, and made current again by what it is when
// this goes, never by its name: a command that enters other folders on its
// way (a batch entering each file's folder, a read in the program folder)
// comes back to the folder it left, though another folder, or a link to
// one, has taken its name meanwhile.
class ReturnToCurrentFolder {
  public:
    ReturnToCurrentFolder();
    ~ReturnToCurrentFolder();
    ReturnToCurrentFolder(const ReturnToCurrentFolder&) = delete;
    ReturnToCurrentFolder& operator=(const ReturnToCurrentFolder&) = delete;

  private:
    int m_fd = -1;
};

} // namespace platform
