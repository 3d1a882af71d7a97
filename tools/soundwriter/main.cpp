// soundwriter pack <out folder> <file>...          writes sound_pack.pinf and sound_pack.pdat
// soundwriter info <description.txt> <out folder>   writes sound_info.snd_dat and sound_info.snd_fix
#include <cstdio>
#include <cstring>
#include <string>

#include "tessel/common/error.h"
#include "tools/soundwriter/sound_writers.h"

using namespace soundwriter;

namespace {
// Prints both command forms to stderr and returns 2, which main passes on for any argument it
// cannot use.
int Usage() {
    std::fprintf(stderr, "usage: soundwriter pack <out folder> <file>...\n"
                         "       soundwriter info <description.txt> <out folder>\n");
    return 2;
}
// Appends a slash so file names can be joined on; an empty path stays empty, giving names relative
// to the working folder.
std::string Folder(const char* path) {
    std::string folder = path;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}
} // namespace

int main(int argc, char** argv) {
    // Both commands need a verb and at least two more arguments; 'info' is accepted only with
    // exactly four.
    if (argc < 4)
        return Usage();
    tessel::TExpectedErrorsScope noBoxes;
    try {
        if (std::strcmp(argv[1], "pack") == 0) {
            std::vector<TPackInput> entries;
            for (int i = 3; i < argc; ++i) {
                const std::string path = argv[i];
                // Each entry is named by its file name with the folders dropped, so
                // sounds/door.wav becomes door.wav.
                const size_t slash = path.find_last_of('/');
                entries.push_back(
                    {slash == std::string::npos ? path : path.substr(slash + 1), LoadFile(path)});
            }
            TBytes index, data;
            WriteSoundPack(std::move(entries), index, data);
            SaveFile(Folder(argv[2]) + "sound_pack.pinf", index);
            SaveFile(Folder(argv[2]) + "sound_pack.pdat", data);
        } else if (std::strcmp(argv[1], "info") == 0 && argc == 4) {
            const TBytes text = LoadFile(argv[2]);
            TBytes data, fix;
            WriteSoundInfo(ParseSoundDescription(std::string(text.begin(), text.end())), data, fix);
            SaveFile(Folder(argv[3]) + "sound_info.snd_dat", data);
            SaveFile(Folder(argv[3]) + "sound_info.snd_fix", fix);
        } else {
            return Usage();
        }
    } catch (const tessel::TError& e) {
        std::fprintf(stderr, "soundwriter: %s\n", e.what());
        return 1;
    }
    return 0;
}
