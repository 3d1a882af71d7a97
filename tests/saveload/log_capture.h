#pragma once
// Opens the run log for one test and reads back what was written; message boxes are recorded
// instead of shown.
#include <string>
#include <vector>

#include "tessel/common/log.h"
#include "tessel/common/message_box.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class TLogCapture {
public:
    explicit TLogCapture(const TTestRoots& roots) : mRoots(roots) {
        Boxes().clear();
        tessel::ui::SetMessageBoxHandler(&RecordBox);
        tessel::log::Init(false, false);
    }
    ~TLogCapture() {
        tessel::log::Close();
        tessel::ui::SetMessageBoxHandler(nullptr);
    }
    // Every row is flushed when written, so the file is complete at any moment.
    std::string Text() const {
        return mRoots.Dir().Read(std::string("user/") + tessel::log::CurrentFileName());
    }
    bool Has(const std::string& part) const { return Text().find(part) != std::string::npos; }
    // The last table row that holds the text (empty when none does).
    std::string Row(const std::string& part) const {
        const std::string text = Text();
        const size_t at = text.rfind(part);
        if (at == std::string::npos)
            return std::string();
        const size_t begin = text.rfind("<tr>", at);
        const size_t end = text.find("</tr>", at);
        return text.substr(begin, end == std::string::npos ? std::string::npos : end + 5 - begin);
    }
    // A signature as the log writes it (its '<' escaped).
    static std::string Escaped(std::string text) {
        for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 4))
            text.replace(at, 1, "&lt;");
        return text;
    }
    static std::vector<std::string>& Boxes() {
        static std::vector<std::string> boxes;
        return boxes;
    }

private:
    static tessel::ui::TMessageBoxAnswer RecordBox(const char* title, const char* text,
                                                   tessel::ui::TMessageBoxKind) {
        Boxes().push_back(std::string(title) + "|" + text);
        return tessel::ui::MBA_CANCEL;
    }
    const TTestRoots& mRoots;
};

} // namespace testing_support
