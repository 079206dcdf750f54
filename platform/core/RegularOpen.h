// Opening for reading a file that may come from someone else without ever
// opening anything but a regular file. A link in a model's folder may lead
// to a pipe or a device node, and the open of a device can act by itself
// (a watchdog is armed by its open), so looking at the opened file is too
// late: the file is first opened only as a place in the file system
// (O_PATH: no read access, no open handler runs, no watcher sees an open),
// its kind is looked at there, and only a regular file is then opened for
// reading, as that very object (through /proc/self/fd). Where /proc is not
// mounted, the path is opened again by name and the file opened must be the
// one looked at. A regular file on one of the kernel's own file systems
// (proc, sysfs, debugfs and the like) is refused as a device is: its size
// says nothing of what a read gives, and a read may wait for the kernel or
// take bytes meant for another reader.
#pragma once
#include <sys/stat.h>

namespace platform {

// Whether a link at the name itself is followed.
enum class AtLink { Follow, Refuse };

// Opens the regular file `name` in the folder `folder` (a descriptor, or
// AT_FDCWD for the current folder) for reading, without blocking on the
// open and with close-on-exec set; its descriptor, in blocking mode, or -1
// with errno: EISDIR for a folder, EINVAL for any other kind of file (a
// pipe, a device, a socket, a file of the kernel's file systems; a link
// where links are refused), or the error of the open. `st`, when given, receives the opened file's status.
int OpenRegularForReading(int folder, const char* name, AtLink link = AtLink::Follow,
                          struct stat* st = nullptr);

} // namespace platform
