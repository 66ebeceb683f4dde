#include "platform/IniFile.h"

#include "platform/DebugOutput.h"
#include "platform/ErrorLine.h"
#include "platform/IniDocument.h"
#include "platform/NativePath.h"
#include "platform/PrivateFolders.h"
#include "platform/Process.h"
#include "platform/TemporaryFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Settings files are a few kilobytes; anything this large is not one.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// What tells a changed file from the one we parsed. The inode catches a file
// replaced by rename within the time stamp's resolution.
struct FileIdentity {
    dev_t m_Device = 0;
    ino_t m_Inode = 0;
    off_t m_Size = 0;
    time_t m_Seconds = 0;
    long m_Nanoseconds = 0;

    static FileIdentity Of(const struct stat& info)
    {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    bool operator==(const FileIdentity&) const = default;
};

struct CachedFile {
    FileIdentity m_Identity;
    IniDocument m_Document;
    bool m_bUtf16 = false;  // read as UTF-16 (little-endian, with its mark): written back so
    mode_t m_Mode = 0;
    // The read scope in which the entry was last found to match the disk
    // (0: none).
    uint64_t m_CheckedInScope = 0;
};

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// UTF-16LE after its mark into UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes)
{
    std::string text;
    const auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (size_t i = kUtf16Mark.size(); i + 1 < bytes.size(); i += 2) {
        uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// UTF-8 into UTF-16LE with its mark; a byte that starts no character is
// taken as Latin-1, as the 8-bit settings the game writes are.
std::string Utf8ToUtf16(std::string_view text)
{
    std::string bytes(kUtf16Mark);
    const auto put = [&](uint32_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    for (size_t i = 0; i < text.size();) {
        const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(text[at])); };
        const uint32_t lead = byte(i);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = length != 0 && i + length <= text.size();
        uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = code << 6 | (byte(i + k) & 0x3F);
        }
        if (!valid) {
            put(lead);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
        i += length;
    }
    return bytes;
}

std::mutex g_mutex;
std::unordered_map<std::string, CachedFile> g_cache;
// Every outermost read scope gets a number of its own, so an entry checked
// in an earlier scope (or on another thread) is checked again.
std::atomic<uint64_t> g_lastScope { 0 };
thread_local uint64_t t_scope = 0;
thread_local unsigned t_scopeDepth = 0;
// The files already named as bad, as they were then: each is named once,
// and again only after it changed.
std::unordered_map<std::string, FileIdentity> g_reportedBad;
ProfileSaveHook g_saveHook = nullptr;

void ReportRefusal(const std::string& path, const char* reason)
{
    std::string line = "Settings file " + path + " was not written: " + reason + "\n";
    OutputDebugText(line.c_str());
}

}  // namespace

std::string GetUserSettingsFolder()
{
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home && home[0] != 0) {
            base = home;
        } else {
            struct passwd entry {};
            struct passwd* found = nullptr;
            char buffer[4096];
            if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
                base = found->pw_dir;
        }
        base += "/.config";
    }
    if (base.back() != '/')
        base += '/';
    return base + "drova/";
}

namespace {

bool IsBareName(std::string_view file) { return file.find_first_of("/\\") == std::string_view::npos; }

enum class LoadState { Loaded, Missing, Failed };

struct Loaded {
    LoadState m_State = LoadState::Failed;
    const IniDocument* m_Document = nullptr;  // valid while g_mutex is held
    mode_t m_Mode = 0;
    bool m_bUtf16 = false;
};

const IniDocument& EmptyDocument()
{
    static const IniDocument empty;
    return empty;
}

bool ReadWholeFile(int fd, off_t size, std::string& text)
{
    text.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t got = read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;  // shrank while we read: take what is there
        done += static_cast<size_t>(got);
    }
    text.resize(done);
    return true;
}

// The path as the player finds the file: from the program folder for the
// game's own settings, in full for the per-user ones.
std::string ShownSettingsPath(const std::string& path)
{
    std::string shown;
    for (const char c : path) {
        if (c != '/' || shown.empty() || shown.back() != '/')
            shown += c;
    }
    std::string folder = GetProgramFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (!folder.empty() && shown.compare(0, folder.size(), folder) == 0)
        shown.erase(0, folder.size());
    else if (shown.compare(0, 2, "./") == 0)
        shown.erase(0, 2);
    return shown;
}

// A settings file that does not read is named on standard error with what
// is wrong, once: its settings are the defaults meanwhile. Called with
// g_mutex held.
void ReportBadSettingsFile(const std::string& path, const struct stat& info, const char* reason)
{
    const FileIdentity identity = FileIdentity::Of(info);
    auto reported = g_reportedBad.find(path);
    if (reported != g_reportedBad.end() && reported->second == identity)
        return;
    g_reportedBad[path] = identity;
    const std::string line = "Error loading file \"" + ShownSettingsPath(path) + "\": " + reason;
    WriteErrorLine(line.c_str());
}

// Called with g_mutex held. A read within a read scope takes an entry
// already checked in it as it is; a write looks at the disk always, as it
// needs the file's permissions as they are now.
Loaded Load(const std::string& path, bool inScope = true)
{
    Loaded result;
    if (inScope && t_scope != 0) {
        auto checked = g_cache.find(path);
        if (checked != g_cache.end() && checked->second.m_CheckedInScope == t_scope) {
            result.m_State = LoadState::Loaded;
            result.m_Document = &checked->second.m_Document;
            result.m_Mode = checked->second.m_Mode;
            result.m_bUtf16 = checked->second.m_bUtf16;
            return result;
        }
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        int error = errno;
        g_cache.erase(path);
        if (error == ENOENT || error == ENOTDIR) {
            result.m_State = LoadState::Missing;
            result.m_Document = &EmptyDocument();
        }
        return result;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxFileSize) {
        ReportBadSettingsFile(path, info,
            S_ISDIR(info.st_mode)       ? "it is a folder, not a file: the settings in it are the defaults"
            : !S_ISREG(info.st_mode)    ? "it is not a file: the settings in it are the defaults"
                                        : "it is larger than any settings file can be, and was not read");
        return result;
    }
    result.m_Mode = info.st_mode;
    auto cached = g_cache.find(path);
    if (cached != g_cache.end() && cached->second.m_Identity == FileIdentity::Of(info)) {
        cached->second.m_Mode = info.st_mode;
        cached->second.m_CheckedInScope = t_scope;
        result.m_State = LoadState::Loaded;
        result.m_Document = &cached->second.m_Document;
        result.m_bUtf16 = cached->second.m_bUtf16;
        return result;
    }
    g_cache.erase(path);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const std::string reason = std::string("it cannot be read (") + std::strerror(errno) + ")";
        ReportBadSettingsFile(path, info, reason.c_str());
        return result;
    }
    std::string text;
    bool complete = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileSize &&
                    ReadWholeFile(fd, info.st_size, text);
    close(fd);
    if (!complete)
        return result;
    CachedFile& entry = g_cache[path];
    entry.m_Identity = FileIdentity::Of(info);
    entry.m_Mode = info.st_mode;
    entry.m_CheckedInScope = t_scope;
    entry.m_bUtf16 = std::string_view(text).substr(0, kUtf16Mark.size()) == kUtf16Mark;
    // Read all the same (the lines that parse still count), but said: an
    // empty file or one with zero bytes in 8-bit text is not what was saved.
    if (text.empty())
        ReportBadSettingsFile(path, info, "the file is empty: the settings in it are the defaults");
    else if (!entry.m_bUtf16 && text.find('\0') != std::string::npos)
        ReportBadSettingsFile(path, info, "it is not a text file, or it is damaged: its settings may be lost");
    entry.m_Document = IniDocument::Parse(entry.m_bUtf16 ? Utf16ToUtf8(text) : text);
    result.m_bUtf16 = entry.m_bUtf16;
    result.m_State = LoadState::Loaded;
    result.m_Document = &entry.m_Document;
    result.m_Mode = info.st_mode;
    return result;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Writes the text beside the file and renames it over; keepMode carries the
// old file's permissions (0 for a new file, which gets 0666 less the umask).
const char* SaveAtomically(const std::string& path, const std::string& text, mode_t keepMode)
{
    const TemporaryFile temporaryFile = CreateTemporaryFileBeside(path);
    if (temporaryFile.m_Descriptor < 0)
        return "cannot create a temporary file beside it";
    const int fd = temporaryFile.m_Descriptor;
    const std::string& temporary = temporaryFile.m_Path;
    bool written = (keepMode == 0 || fchmod(fd, keepMode & 07777) == 0) && WriteAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    const char* failure = nullptr;
    if (!written)
        failure = "writing the temporary file failed";
    else if (g_saveHook && !g_saveHook(temporary.c_str()))
        failure = "the write was interrupted";
    else if (rename(temporary.c_str(), path.c_str()) != 0)
        failure = "cannot replace the old file";
    if (failure)
        unlink(temporary.c_str());
    return failure;
}

enum class Edit { Set, RemoveKey, RemoveSection };

// One change of the document: a key written, a key removed or a section
// removed.
struct KeyEdit {
    std::string_view m_Key;
    std::string_view m_Value;
    Edit m_Edit;
};

// Applies the changes in order and saves the file once when any of them
// changed the text. A set whose names or value cannot be stored is refused
// (and reported) on its own; the others still go in. False when one was
// refused or the save failed.
bool Change(std::string_view file, std::string_view section, const KeyEdit* changes, size_t count)
{
    std::string path = ResolveProfilePath(file);
    if (path.empty())
        return false;
    bool refused = false;
    bool anyToDo = false;
    for (size_t i = 0; i < count; ++i) {
        if (changes[i].m_Edit == Edit::Set && !IniDocument::CanStore(section, changes[i].m_Key, changes[i].m_Value)) {
            ReportRefusal(path, "a name or the value holds a line break or a reserved character");
            refused = true;
        } else {
            anyToDo = true;
        }
    }
    if (!anyToDo)
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    Loaded loaded = Load(path, false);
    if (loaded.m_State == LoadState::Failed) {
        ReportRefusal(path, "the existing file cannot be read");
        return false;
    }
    // A file read before is edited in its cache entry, which a save brings
    // up to date; a refused or failed save drops the entry, so that the next
    // read goes to the disk again. A missing file starts from nothing.
    IniDocument created;
    const auto cached = loaded.m_State == LoadState::Loaded ? g_cache.find(path) : g_cache.end();
    const bool inPlace = cached != g_cache.end();
    IniDocument& document = inPlace ? cached->second.m_Document : created;
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        const KeyEdit& change = changes[i];
        if (change.m_Edit == Edit::Set && !IniDocument::CanStore(section, change.m_Key, change.m_Value))
            continue;
        changed = (change.m_Edit == Edit::Set         ? document.SetValue(section, change.m_Key, change.m_Value)
                   : change.m_Edit == Edit::RemoveKey ? document.RemoveKey(section, change.m_Key)
                                                      : document.RemoveSection(section))
                  || changed;
    }
    if (!changed)
        return !refused;
    if (loaded.m_State == LoadState::Loaded && (loaded.m_Mode & S_IWUSR) == 0) {
        g_cache.erase(path);
        ReportRefusal(path, "it is marked read-only");
        return false;
    }
    if (loaded.m_State == LoadState::Missing && IsBareName(file)) {
        if (!MakePrivateFolders(path.substr(0, path.rfind('/') + 1))) {
            ReportRefusal(path, "the settings folder cannot be created");
            return false;
        }
    }
    mode_t keepMode = loaded.m_State == LoadState::Loaded ? loaded.m_Mode : 0;
    const std::string text = loaded.m_bUtf16 ? Utf8ToUtf16(document.Serialize()) : document.Serialize();
    if (const char* failure = SaveAtomically(path, text, keepMode)) {
        g_cache.erase(path);
        ReportRefusal(path, failure);
        return false;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        CachedFile& entry = g_cache[path];
        entry.m_Identity = FileIdentity::Of(info);
        entry.m_Mode = info.st_mode;
        entry.m_CheckedInScope = t_scope;
        if (!inPlace)
            entry.m_Document = std::move(created);
        entry.m_bUtf16 = loaded.m_bUtf16;
    } else {
        g_cache.erase(path);
    }
    return !refused;
}

bool Change(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
            Edit edit)
{
    const KeyEdit change { key, value, edit };
    return Change(file, section, &change, 1);
}

int ParseDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;  // a quoted value may still start with blanks
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

std::string_view WithoutTrailingSpaces(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ResolveProfilePath(std::string_view file)
{
    if (file.empty())
        return std::string();
    std::string path = IsBareName(file) ? GetUserSettingsFolder() + std::string(file) : ToNativePath(file);
    if (path.front() == '/')
        return path;
    while (path.size() > 2 && path.compare(0, 2, "./") == 0)
        path.erase(0, 2);
    // Keyed by absolute path: the current folder changes at start-up.
    std::string folder(4096, '\0');
    if (!getcwd(folder.data(), folder.size()))
        return path;
    folder.resize(std::strlen(folder.c_str()));
    if (folder.back() != '/')
        folder += '/';
    return folder + path;
}

int GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue)
{
    std::string path = ResolveProfilePath(file);
    if (path.empty())
        return defaultValue;
    std::lock_guard<std::mutex> lock(g_mutex);
    Loaded loaded = Load(path);
    if (loaded.m_State == LoadState::Failed)
        return defaultValue;
    std::optional<std::string_view> value = loaded.m_Document->FindValue(section, key);
    if (!value || value->empty())
        return defaultValue;
    return ParseDecimal(*value);
}

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view defaultValue)
{
    std::string path = ResolveProfilePath(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!path.empty()) {
        Loaded loaded = Load(path);
        if (loaded.m_State != LoadState::Failed) {
            if (std::optional<std::string_view> value = loaded.m_Document->FindValue(section, key))
                return std::string(*value);
        }
    }
    return std::string(WithoutTrailingSpaces(defaultValue));
}

size_t GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return 0;
    std::string value = GetProfileString(file, section, key, defaultValue);
    size_t count = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), count);
    buffer[count] = 0;
    return count;
}

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    return Change(file, section, key, value, Edit::Set);
}

bool WriteProfileStrings(std::string_view file, std::string_view section, const ProfileKeyValue* entries,
                         size_t count)
{
    std::vector<KeyEdit> changes;
    changes.reserve(count);
    for (size_t i = 0; i < count; ++i)
        changes.push_back({ entries[i].m_Key, entries[i].m_Value, Edit::Set });
    return Change(file, section, changes.data(), changes.size());
}

bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key)
{
    return Change(file, section, key, std::string_view(), Edit::RemoveKey);
}

bool DeleteProfileSection(std::string_view file, std::string_view section)
{
    return Change(file, section, std::string_view(), std::string_view(), Edit::RemoveSection);
}

void ClearProfileCache()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

ProfileReadScope::ProfileReadScope()
{
    if (t_scopeDepth++ == 0)
        t_scope = ++g_lastScope;
}

ProfileReadScope::~ProfileReadScope()
{
    if (--t_scopeDepth == 0)
        t_scope = 0;
}

void SetProfileSaveHook(ProfileSaveHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_saveHook = hook;
}

}  // namespace platform
