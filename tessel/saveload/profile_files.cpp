/*
 * Keeps the player list and each player's profile as files under "profiles" in the user home
 * folder. The list is an XML document: the root's "player_name" names the current player, and one
 * "name_id" element per player gives its name and id. Each id names the file "<id>.profile". Every
 * write goes through CommitFile, which uses a temporary copy, an fsync and a rename. Unreadable
 * files are renamed aside with ".bad" rather than overwritten. Removing a player deletes its
 * companion files. New ids skip every id already found either in the list or among the folder's
 * file names.
 */
#include "profile_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <tinyxml.h>
#include <unistd.h>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/tixml.h"

namespace tessel {
namespace profiles {

const char* const kPlayerListPath = "profiles/player_list.xml";
const char* const kProfilesFolder = "profiles";

#define TS_PROFILES_TEMPLATE                                                                                 \
    "TPlayerProfilesSystem<struct zel::TPlayer,struct zel::TReadFromMem,struct zel::TWriteToVec>"
const char* const kSigConstructor =
    "__thiscall " TS_PROFILES_TEMPLATE "::TPlayerProfilesSystem(void) throw()";
const char* const kSigSelectExistingPlayer =
    "bool __thiscall " TS_PROFILES_TEMPLATE "::SelectExistingPlayer(const wchar_t *)";
const char* const kSigSave = "void __thiscall " TS_PROFILES_TEMPLATE "::Save(void) const";
#undef TS_PROFILES_TEMPLATE

// For id 3 this gives "profiles/3.profile".
TPathString ProfilePath(int id) {
    TPathString path;
    path.printf("profiles/%d.profile", id);
    return path;
}

void ReadPlayerList(std::vector<TProfileEntry>& entries, std::wstring& currentName) {
    TiXmlDocument doc;
    xml::LoadFile(kPlayerListPath, RD_USER_HOME, doc);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        ThrowError("no root element in '%s'", kPlayerListPath);
    std::wstring current = Utf8ToUtf16(std::string(xml::RequireAttribute(root, "player_name")));
    // Entries are gathered in a local vector first, so an error thrown halfway through, such as a
    // missing "id" attribute, leaves the caller's vector unchanged. On success they are appended
    // to whatever the vector already holds.
    std::vector<TProfileEntry> read;
    for (const TiXmlElement* e = root->FirstChildElement("name_id"); e;
         e = e->NextSiblingElement("name_id")) {
        TProfileEntry entry;
        entry.mId = ParseInt(xml::RequireAttribute(e, "id"));
        entry.mName = Utf8ToUtf16(std::string(xml::RequireAttribute(e, "name")));
        read.push_back(std::move(entry));
    }
    entries.insert(entries.end(), read.begin(), read.end());
    currentName = std::move(current);
}

std::vector<uint8_t> PlayerListText(const std::vector<TProfileEntry>& entries,
                                    const std::wstring* currentName) {
    TiXmlDocument doc;
    auto* root = doc.LinkEndChild(new TiXmlElement("profiles"))->ToElement();
    // With no current player the attribute is still written, as an empty value, because reading
    // requires the attribute to be present.
    root->SetAttribute("player_name", currentName ? WideToUtf8(*currentName).c_str() : "");
    for (const TProfileEntry& entry : entries) {
        auto* element = new TiXmlElement("name_id");
        element->SetAttribute("name", WideToUtf8(entry.mName).c_str());
        element->SetAttribute("id", entry.mId);
        root->LinkEndChild(element);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const char* text = printer.CStr();
    return std::vector<uint8_t>(text, text + printer.Size());
}

std::vector<uint8_t> ReadProfile(int id) {
    std::vector<uint8_t> bytes;
    fs::ReadWholeFile(ProfilePath(id).c_str(), RD_USER_HOME, bytes);
    return bytes;
}

namespace {

// Makes a finished rename survive a power loss; a folder that cannot be synced costs nothing more.
void SyncFolder(const char* relativeFolder) {
    const TPathString full = BuildFullPath(relativeFolder, RD_USER_HOME);
    const int fd = ::open(full.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Flushing the stdio buffer only hands the data to the system. The fsync puts it on disk before
// the rename makes it the live file. Without it, a power loss could leave the renamed file empty.
void WriteAndClose(TFileCloser& file, const char* tmpPath, const std::vector<uint8_t>& bytes) {
    fs::WriteBytes(file.Get(), bytes.data(), bytes.size());
    if (std::fflush(file.Get()) != 0 || std::ferror(file.Get()))
        ThrowError("fflush(%s) failed: %s", tmpPath, std::strerror(errno));
    if (::fsync(::fileno(file.Get())) != 0)
        ThrowError("fsync(%s) failed: %s", tmpPath, std::strerror(errno));
    if (!file.Close())
        ThrowError("fclose(%s) failed: %s", tmpPath, std::strerror(errno));
}

} // namespace

void CommitFile(const char* relativePath, const std::vector<uint8_t>& bytes) {
    TPathString tmpPath(relativePath);
    tmpPath += ".tmp";
    // The temporary file is deleted only if this call opened it, so a failed open never removes a
    // file that this call did not write.
    bool opened = false;
    try {
        TFileCloser file(fs::OpenFile(tmpPath.c_str(), RD_USER_HOME, OM_WRITE));
        opened = true;
        WriteAndClose(file, tmpPath.c_str(), bytes);
        fs::MoveFile(tmpPath.c_str(), relativePath, RD_USER_HOME);
    } catch (...) {
        // The half-written copy is of no use; the previous file is still in place.
        if (opened && fs::FileExists(RD_USER_HOME, tmpPath.c_str())) {
            try {
                fs::DeleteFile(tmpPath.c_str());
            } catch (const std::exception&) {
            }
        }
        throw;
    }
    // The folder sync runs only after a successful rename; on failure the rethrow above skips it.
    SyncFolder(kProfilesFolder);
}

void SetAside(const char* relativePath) {
    TPathString badPath(relativePath);
    badPath += ".bad";
    try {
        // For example, "profiles/3.profile" becomes "profiles/3.profile.bad". Each set-aside
        // replaces an earlier ".bad" copy only as far as MoveFile does.
        fs::MoveFile(relativePath, badPath.c_str(), RD_USER_HOME);
        LOG_WARNING("'%s' kept as '%s'", relativePath, badPath.c_str());
    } catch (const std::exception& e) {
        LOG_ERROR("can't set '%s' aside (%s)", relativePath, e.what());
    }
}

namespace {

// The id of a file named "<id>.profile" or any name that starts so ("3.profile.bad"); -1 otherwise.
int IdOfProfileFile(const char* name) {
    // Requiring a leading digit keeps strtol from accepting a sign or leading spaces, so a name
    // like "-1.profile" gives -1.
    if (*name < '0' || *name > '9')
        return -1;
    errno = 0;
    char* end = nullptr;
    const long id = std::strtol(name, &end, 10);
    // A value that overflows long sets errno, and one that exceeds int is rejected here. The eight
    // characters compared are ".profile", so "3.profile" and "3.profile.bad" give 3, while "3.xml"
    // gives -1.
    if (errno != 0 || id > INT_MAX || std::strncmp(end, ".profile", 8) != 0)
        return -1;
    return static_cast<int>(id);
}

// "<id>.<kind>.xml", "<id>.<kind>.xml.bad", "<id>.<kind>.xml.tmp": a companion file of that player.
bool IsCompanionOf(const char* name, int id) {
    // The dot in the prefix stops id 3 from matching another player's files: "31.stats.xml" fails
    // the prefix "3.".
    const std::string prefix = std::to_string(id) + ".";
    const std::string file(name);
    if (file.compare(0, prefix.size(), prefix) != 0)
        return false;
    const size_t xml = file.find(".xml", prefix.size());
    // The kind between the prefix and ".xml" must not be empty, so "3.xml" is not a companion
    // file. "3.profile" has no ".xml" and is kept.
    if (xml == std::string::npos || xml == prefix.size())
        return false;
    const std::string rest = file.substr(xml + 4);
    // "3.stats.xml", "3.stats.xml.bad" and "3.stats.xml.tmp" match; "3.stats.xml.old" does not.
    return rest.empty() || rest == ".bad" || rest == ".tmp";
}

} // namespace

void DeleteCompanionFiles(int id) {
    // When the folder's attributes read -1, nothing is listed or deleted.
    if (fs::GetAttributes(kProfilesFolder, RD_USER_HOME) == -1)
        return;
    try {
        std::vector<TFileEntry> files;
        fs::ListFiles(kProfilesFolder, files, "*");
        // A delete that throws ends the loop, and files after it in the listing stay on disk. Only
        // the warning below records this.
        for (const TFileEntry& file : files) {
            if (file.mIsDirectory || !IsCompanionOf(file.mName.c_str(), id))
                continue;
            const std::string path = std::string(kProfilesFolder) + "/" + file.mName.c_str();
            fs::DeleteFile(path.c_str());
            LOG_INFO("'%s' of a removed player deleted", path.c_str());
        }
    } catch (const std::exception& e) {
        LOG_WARNING("can't delete the files beside profile %d (%s)", id, e.what());
    }
}

int FindFreeId(const std::vector<TProfileEntry>& entries) {
    std::set<int> taken;
    for (const TProfileEntry& entry : entries)
        taken.insert(entry.mId);
    if (fs::GetAttributes(kProfilesFolder, RD_USER_HOME) != -1) {
        try {
            std::vector<TFileEntry> files;
            fs::ListFiles(kProfilesFolder, files, "*");
            for (const TFileEntry& file : files) {
                // This catches profiles that are on disk but not in the list, including ".bad"
                // copies. With entries {0, 2} and a file "1.profile.bad", the taken set is {0, 1,
                // 2} and the result is 3.
                const int id = IdOfProfileFile(file.mName.c_str());
                if (id >= 0)
                    taken.insert(id);
            }
        } catch (const std::exception& e) {
            LOG_WARNING("can't list '%s' (%s); new ids follow the list only", kProfilesFolder, e.what());
        }
    }
    int id = 0;
    // The search ends at the first gap, so an empty list in an empty folder gives 0.
    while (taken.count(id))
        ++id;
    return id;
}

} // namespace profiles
} // namespace tessel
