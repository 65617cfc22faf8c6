#include "exec/DemoScript.h"

#include "core/Station.h"

namespace zelt {

int openDemoScript(Station& st) {
    InFile& script = st.files.channel[kChannelScript].in;
    script.close();
    st.trap.fileName = "system\\DEMO-SYS." + st.exec.configExt;
    return script.open(st.platform.files, st.trap.fileName);
}

// Reading steps, the pause keys and the script's answers come with the
// demonstration player; until then the script supplies nothing.
std::optional<std::string> scriptStep(Station&) { return std::nullopt; }
std::optional<std::string> scriptAnswerLine(Station&) { return std::nullopt; }
std::optional<std::string> scriptAnswerKey(Station&) { return std::nullopt; }

void scriptDiscardAnswers(Station& st) { st.exec.demo.answer.clear(); }

void scriptSetPacing(Station& st, double seconds) { st.exec.demo.pacing = seconds; }

}  // namespace zelt
