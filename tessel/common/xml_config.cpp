/*
 * Keeps two parsed copies of userconfig.xml: the defaults from the game folder and the player's
 * copy in the user home. Setting lookups read the player's copy and fall back to the defaults.
 * ReloadUserConfig fills both documents. Before it runs, the documents are empty and any lookup
 * throws. Setters change only the in-memory user document, which reaches disk through
 * SaveUserConfig. Command-line arguments are kept separately, in gArgs, for switch lookups.
 */
#include "xml_config.h"

#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "error.h"
#include "log.h"
#include "os_fs.h"
#include "tixml.h"

namespace tessel {

namespace {

const char* const kConfigName = "userconfig.xml";
const char* const kConfigTemp = "userconfig.xml.tmp";

std::unique_ptr<TiXmlDocument> gDefaultDoc;
std::unique_ptr<TiXmlDocument> gUserDoc;
std::vector<std::string> gArgs;

// The root is the first element, whatever its name.
TiXmlElement* ConfigElement(TiXmlDocument* doc) {
    if (!doc)
        return nullptr;
    return doc->FirstChildElement();
}

// Created on first use, so calls made before ResetDocuments or ReloadUserConfig find an empty
// document rather than null.
TiXmlDocument& UserDoc() {
    if (!gUserDoc)
        gUserDoc = std::make_unique<TiXmlDocument>();
    return *gUserDoc;
}

TiXmlDocument& DefaultDoc() {
    if (!gDefaultDoc)
        gDefaultDoc = std::make_unique<TiXmlDocument>();
    return *gDefaultDoc;
}

// The default document's value, or the "can't find attribute" error naming its element.
const char* DefaultValue(const char* key) {
    const TiXmlElement* element = ConfigElement(&DefaultDoc());
    if (!element)
        ThrowError("can't find attribute '%s' in element '%s' at line %d col %d", key, "", 0, 0);
    return xml::RequireAttribute(element, key);
}

// A user value that is missing or that 'parse' rejects is logged, and the default is parsed
// instead. A failure there goes to the caller.
template <typename T, typename TParse> T GetParsed(const char* key, TParse parse) {
    try {
        // The user's file is the player's to damage; a value the game cannot use costs a log line.
        const TExpectedErrorsScope quiet;
        return parse(config::GetString(key));
    } catch (const std::exception& e) {
        LOG_WARNING("'%s' cannot be loaded from config: %s", key, e.what());
    }
    return parse(DefaultValue(key));
}

} // namespace

namespace config {

void ResetDocuments() {
    gDefaultDoc = std::make_unique<TiXmlDocument>();
    gUserDoc = std::make_unique<TiXmlDocument>();
}

void ReloadUserConfig() {
    LOG_INFO_SIG("Loading config file");
    // Loaded outside the try, so a broken game file stops the load instead of falling back.
    xml::LoadFile(kConfigName, RD_GAME_ROOT, DefaultDoc());
    try {
        // A damaged user file is logged and replaced by the defaults for this run, without asking.
        const TExpectedErrorsScope quiet;
        // The game's file is copied over the user's when the switch forces it, when the user has
        // none, or when the game's file was written later.
        bool copy = cmdline::HasSwitch("config_force_copy");
        if (!fs::FileExists(RD_USER_HOME, kConfigName)) {
            copy = true;
        } else {
            const TFileInfo game = fs::GetFileInfo(RD_GAME_ROOT, kConfigName);
            const TFileInfo user = fs::GetFileInfo(RD_USER_HOME, kConfigName);
            if (game.mLastWriteTime > user.mLastWriteTime)
                copy = true;
        }
        if (copy) {
            LOG_INFO_SIG("copying user file");
            xml::LoadFile(kConfigName, RD_GAME_ROOT, UserDoc());
            SaveUserConfig();
        } else {
            xml::LoadFile(kConfigName, RD_USER_HOME, UserDoc());
        }
    } catch (const std::exception& e) {
        LOG_ERROR("can't load userconfig from userdir: %s", e.what());
        // The damaged user file stays on disk, because nothing is saved here.
        xml::LoadFile(kConfigName, RD_GAME_ROOT, UserDoc());
    }
}

// Throws when neither document has the key.
const char* GetString(const char* key) {
    if (const TiXmlElement* element = ConfigElement(&UserDoc()))
        if (const char* value = element->Attribute(key))
            return value;
    LOG_WARNING("%s not found in local userconfig", key);
    return DefaultValue(key);
}

int GetInt(const char* key) {
    return GetParsed<int>(key, [](const char* s) { return ParseInt(s); });
}
float GetFloat(const char* key) {
    return GetParsed<float>(key, [](const char* s) { return ParseFloat(s); });
}
// An out-of-range value throws inside the lambda, so GetParsed falls back to the default. The
// default is range-checked too, and a default out of range throws to the caller.
float GetFloat(const char* key, float min, float max) {
    return GetParsed<float>(key, [&](const char* s) {
        const float value = ParseFloat(s);
        if (value < min || value > max)
            ThrowError("%g is not within %g to %g", static_cast<double>(value), static_cast<double>(min),
                       static_cast<double>(max));
        return value;
    });
}

// Never consults the default document.
int UserInt(const char* key, int fallback) {
    const char* value = HasKey(key);
    if (!value)
        return fallback;
    try {
        const TExpectedErrorsScope quiet;
        return ParseInt(value);
    } catch (const std::exception& e) {
        LOG_WARNING("'%s' cannot be loaded from config: %s", key, e.what());
    }
    return fallback;
}

// Creates a "config" root when the user document has none.
void SetString(const char* key, const char* value) {
    TiXmlDocument& doc = UserDoc();
    TiXmlElement* element = ConfigElement(&doc);
    if (!element) {
        doc.LinkEndChild(new TiXmlElement("config")); // the document owns its nodes
        element = ConfigElement(&doc);
    }
    element->SetAttribute(key, value);
}

void SetInt(const char* key, int value) {
    SetString(key, Format("%d", value).c_str());
}
void SetFloat(const char* key, float value) {
    // "%f" keeps six decimals: 0.5f is stored as "0.500000".
    SetString(key, Format("%f", static_cast<double>(value)).c_str());
}

const char* HasKey(const char* key) {
    const TiXmlElement* element = ConfigElement(&UserDoc());
    return element ? element->Attribute(key) : nullptr;
}

// The user's file is replaced only by the rename in MoveFile. On any write failure the temporary
// file is removed and the old file stays.
void SaveUserConfig() {
    FILE* raw = fs::OpenFile(kConfigTemp, RD_USER_HOME, OM_WRITE);
    TFileCloser file(raw);
    // SaveFile writes the byte-order mark again when the loaded file had one.
    bool ok = UserDoc().SaveFile(raw);
    // Everything must be on disk before the rename makes it the user's configuration.
    ok = ok && std::fflush(raw) == 0 && fsync(fileno(raw)) == 0;
    // Close runs before the && test, so the file is closed even after a failed write.
    ok = file.Close() && ok;
    if (!ok) {
        std::remove(BuildFullPath(kConfigTemp, RD_USER_HOME).c_str());
        ThrowError("TiXmlDocument::SaveFile failed");
    }
    fs::MoveFile(kConfigTemp, kConfigName, RD_USER_HOME);
}

} // namespace config

namespace cmdline {

// A null argv entry becomes an empty string.
void Set(int argc, const char* const* argv) {
    gArgs.clear();
    for (int i = 0; i < argc; ++i)
        gArgs.emplace_back(argv[i] ? argv[i] : "");
}

// Quotes toggle and join text; a blank inside quotes becomes one space; a backslash escapes a
// quote or a backslash. For example, -a "b c" d\"e gives -a, then b c, then d"e. An empty pair ""
// adds no argument.
std::vector<std::string> Tokenize(const std::string& text) {
    // A placeholder for the program name, so arguments start at index 1 as with argv.
    std::vector<std::string> args{"<unknown_program_name>"};
    std::string current;
    bool started = false;
    bool quoted = false;
    auto finish = [&]() {
        if (started)
            args.push_back(current);
        current.clear();
        started = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            if (quoted) {
                current += ' ';
                started = true;
            } else {
                finish();
            }
            continue;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            current += text[++i];
            started = true;
            continue;
        }
        current += c;
        started = true;
    }
    finish();
    return args;
}

void LoadFromFileIfPresent() {
    if (!fs::FileExists(RD_GAME_ROOT, "cmd_line.txt"))
        return;
    std::vector<uint8_t> bytes;
    fs::ReadWholeFile("cmd_line.txt", RD_GAME_ROOT, bytes);
    // Replaces whatever Set stored.
    gArgs = Tokenize(std::string(bytes.begin(), bytes.end()));
}

void Clear() {
    gArgs.clear();
}

namespace {
// Finds the first argument that starts with '-' or '/' and whose rest equals 'name' exactly, for
// example "/config_force_copy".
int FindSwitch(const char* name) {
    for (size_t i = 0; i < gArgs.size(); ++i) {
        const std::string& a = gArgs[i];
        if (a.size() > 1 && (a[0] == '-' || a[0] == '/') && a.compare(1, std::string::npos, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

bool HasSwitch(const char* name) {
    return FindSwitch(name) >= 0;
}

// The value is the argument after the switch. It is null when the switch is absent or last, and
// the pointer lasts until gArgs changes.
const char* GetSwitchValue(const char* name) {
    const int i = FindSwitch(name);
    if (i < 0 || static_cast<size_t>(i) + 1 >= gArgs.size())
        return nullptr;
    return gArgs[static_cast<size_t>(i) + 1].c_str();
}

const std::vector<std::string>& Arguments() {
    return gArgs;
}

} // namespace cmdline
} // namespace tessel
