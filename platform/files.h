#pragma once
// Files are written whole or not at all, and paths are built from parts.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Whether a written file must outlive a crash of the machine. A message for
// another process that is only read while both run need not wait for the disk.
enum class Durability { Lasting, Message };

// Whether a symbolic link at the path is written through or refused. Files
// of the data folder refuse one, so that no write leads out of it.
enum class Links { Follow, Refuse };

// Why a write failed. Held: the lock the write is made under stayed with
// another program for the whole wait, so nothing was written.
enum class WriteFault { None, NoPermission, DiskFull, NotRegularFile, SymbolicLink, TooLarge, Held, System };

// How a write went; error is the system's error number of the failed step,
// 0 when the step that failed was not the system's.
struct WriteResult
{
    WriteFault fault = WriteFault::None;
    int error = 0;
    // TooLarge: the most bytes the file's reader takes.
    std::uint64_t limit = 0;

    // A write given up before the system was asked: nothing to say why.
    static WriteResult GivenUp() { return {WriteFault::System, 0}; }
    // A file its reader would refuse, so none is written.
    static WriteResult TooLarge(std::uint64_t limit) { return {WriteFault::TooLarge, 0, limit}; }

    bool Ok() const { return fault == WriteFault::None; }
    explicit operator bool() const { return Ok(); }
};

// The result of a step that failed with the system's error number error.
WriteResult FailedWith(int error);

// Writes to a temporary file beside path, then renames it over path and, when
// lasting, syncs the file and the folder. On failure the old file is untouched.
// A replaced file keeps its permissions; when path is a symbolic link that is
// followed, the file it points to is replaced and the link stays. Something
// that is not a regular file, or a file this user may not write (for root,
// one without any write bit), is refused and left as it is.
// Temporaries of the same file that a killed writer left are removed first.
WriteResult WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size,
                            Durability durability = Durability::Lasting, Links links = Links::Follow);
WriteResult WriteFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                            Links links = Links::Follow);

// As WriteFileAtomic, for the file name of the folder that dir holds open,
// all through that descriptor: a folder swapped after it was opened cannot
// aim the write elsewhere, and a symbolic link at name is refused.
WriteResult WriteFileAt(int dir, const std::string& name, const void* data, std::size_t size,
                        Durability durability = Durability::Lasting);

// What WriteFileAtomic would refuse at path, and why; success when nothing
// or a file it would replace stands there. Nothing at path is opened, so a
// FIFO or a device there cannot hold the caller up.
WriteResult CheckWriteTarget(const std::filesystem::path& path, Links links = Links::Follow);

// Makes a new file whole: written beside path, synced, then put in place only
// when nothing at all stands at path (not even a link, which is never
// followed). A failure, and nothing left, when something stands there or a step fails.
WriteResult CreateFileExclusive(const std::filesystem::path& path, const void* data, std::size_t size);

// Removes the temporaries of any file in the open folder that killed writers
// left; a writer at work keeps its own until its file has its name, and
// nothing but a regular file of this user named as the writers name theirs
// goes. Returns how many went.
int RemoveStaleTemporaries(int folder);

// Reads a whole file of at most maxBytes; nullopt when it cannot be read or is larger.
// info, when given, takes what the file read was when it was opened.
std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes, struct stat* info = nullptr);

// True when name is one plain path component: not empty, not "." or "..",
// no '/', no '\\', no NUL.
bool IsPlainComponent(std::string_view name);

// Joins a folder and plain components; nullopt when a component is not plain.
std::optional<std::filesystem::path> JoinPath(const std::filesystem::path& folder,
                                              std::initializer_list<std::string_view> components);

// Writes all size bytes to fd, going on after interruptions; false on a failed write.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);

// Whether the program writes over the file name in the folder dir (AT_FDCWD
// for a path), which st describes: as the system allows, and never, even for
// root, over a file without any write bit.
bool MayWrite(int dir, const std::string& name, const struct stat& st);

} // namespace plat
