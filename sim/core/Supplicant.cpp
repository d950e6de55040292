// The simulated 802.1X supplicant's questions to the program: the CCX callbacks handed over by
// ZX_CCX_InitCallback, called from a thread of the supplicant's own that holds no lock (an
// answer may call the library again), each call and its answer noted in the journal.

#include "SimCore.h"

namespace {

// Runs a link's or password change's questions through the program's callbacks without stalling
// the core. SupplicantQuestionsFor fills a job, AskSupplicant queues it and wakes the thread, and
// SupplicantThread takes the jobs oldest first. The thread holds the core lock while it touches
// the queue, journal or link, but releases it around each callback. A link's verdict returns
// through link.request, matched by job id.
const char* QuestionName(SupplicantQuestion question)
{
    switch (question) {
    case SupplicantQuestion::PasswordChanged:
        return "password-changed";
    case SupplicantQuestion::AutoProvision:
        return "auto-provision";
    case SupplicantQuestion::ConfirmPacSave:
        return "pac-save";
    case SupplicantQuestion::ConfirmServer:
        return "server";
    }
    return "?";
}

// Asks one question; false when the program gave no callback for it.
bool Ask(const CcxCallbackTable& table, SupplicantQuestion question, const std::string& text, int& answer)
{
    ZxCcxTextCallback textCallback = nullptr;
    switch (question) {
    case SupplicantQuestion::PasswordChanged:
        textCallback = table.passwordChanged;
        break;
    case SupplicantQuestion::ConfirmPacSave:
        textCallback = table.confirmPacSave;
        break;
    case SupplicantQuestion::ConfirmServer:
        textCallback = table.confirmServer;
        break;
    case SupplicantQuestion::AutoProvision:
        // This callback takes no text, so it is called here; the others share one signature and
        // are called after the switch.
        if (!table.autoProvision) return false;
        answer = table.autoProvision();
        return true;
    }
    if (!textCallback) return false;
    answer = textCallback(text.c_str());
    return true;
}

} // namespace

bool SimCore::SupplicantQuestionsFor(const RuntimeNetwork& n, const SecurityOffer& offer, SupplicantJob& job) const
{
    const NetworkConfig& c = n.config;
    // A false return leaves the job untouched, so the link has nothing to wait for.
    if (c.eap != "fast" || c.serverAid.empty()) return false;
    if (offer.pacIndex < 0) {
        // Automatic PAC: one of the server's A-ID is used; without one a new PAC is provisioned.
        for (const auto& pac : pacFiles) {
            if (pac.second == c.serverAid) return false;
        }
        // A network with id "lab" gets C:\PAC\lab.pac. The name only travels in the job here;
        // pacFiles grows once both questions are answered TRUE.
        job.newPacName = "C:\\PAC\\" + c.id + ".pac";
        job.newPacAid = c.serverAid;
        job.questions.emplace_back(SupplicantQuestion::AutoProvision, "");
        job.questions.emplace_back(SupplicantQuestion::ConfirmPacSave, job.newPacName);
        return true;
    }
    const size_t index = static_cast<size_t>(offer.pacIndex);
    // The size test must come first, as the index is the program's choice. An index past the list
    // asks nothing, and neither does a PAC whose A-ID matches the server's.
    if (index < pacFiles.size() && pacFiles[index].second != c.serverAid) {
        job.questions.emplace_back(SupplicantQuestion::ConfirmServer, c.serverAid);
        return true;
    }
    return false;
}

// Call with the core lock held, because the thread changes the same queue under it. The event must
// exist before the thread starts, since the thread waits on it at once.
void SimCore::AskSupplicant(SupplicantJob job)
{
    m_supplicantJobs.push_back(std::move(job));
    if (!m_supplicantEvent) m_supplicantEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_supplicantThread) m_supplicantThread = CreateThread(nullptr, 0, SupplicantThread, this, 0, nullptr);
    SetEvent(m_supplicantEvent);
}

DWORD WINAPI SimCore::SupplicantThread(void* parameter)
{
    SimCore* core = static_cast<SimCore*>(parameter);
    for (;;) {
        WaitForSingleObject(core->m_supplicantEvent, INFINITE);
        // The event resets itself and several signals can merge into one wake, so the queue is
        // emptied before waiting again.
        for (;;) {
            core->Lock();
            if (core->m_supplicantJobs.empty()) {
                core->Unlock();
                break;
            }
            SupplicantJob job = core->m_supplicantJobs.front();
            core->m_supplicantJobs.erase(core->m_supplicantJobs.begin());
            // The copy lets the callbacks run unlocked and keeps one table for the whole job, even
            // if the program installs another meanwhile.
            const CcxCallbackTable table = core->ccxCallbacks;
            core->Unlock();

            // Every answer must be TRUE; the first FALSE (or a missing callback) ends the job.
            bool accepted = true;
            for (const auto& question : job.questions) {
                int answer = 0;
                const bool asked = Ask(table, question.first, question.second, answer);
                std::string what = QuestionName(question.first);
                // Only the length of this text goes into the journal, not the text itself.
                if (question.first == SupplicantQuestion::PasswordChanged)
                    what += " (" + std::to_string(question.second.size()) + " characters)";
                else if (!question.second.empty())
                    what += " '" + question.second + "'";
                core->Lock();
                core->Note(asked ? "supplicant asks " + what + ": answer " + std::to_string(answer)
                                 : "supplicant cannot ask " + what + ": no callback");
                core->Unlock();
                if (!asked || answer == 0) {
                    accepted = false;
                    break;
                }
            }

            core->Lock();
            if (accepted && !job.newPacName.empty()) core->pacFiles.emplace_back(job.newPacName, job.newPacAid);
            // The link may have been dropped or replaced while the callbacks ran, so the verdict
            // counts only if the same request is still connecting. Jobs with id 0 belong to no
            // link.
            if (job.id != 0 && core->link.kind == LinkKind::Connecting && core->link.request.supplicantJob == job.id) {
                core->link.request.supplicantVerdict = accepted ? 1 : -1;
                // A due time of zero is already past, so the Advance below can act on the verdict
                // without further delay.
                core->link.dueAt = 0;
                core->Advance();
            }
            core->Unlock();
        }
    }
}
