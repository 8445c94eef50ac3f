/*
 * Runs process-wide setup functions once on each context that asks for its reference guard. The
 * list only grows, so each context just remembers how many it has run.
 */
#include "platform/core/EngineContext.h"

#include <atomic>
#include <mutex>

namespace platform {

constinit thread_local EngineContext* detail::tCurrentContext = nullptr;

namespace {

struct Setups {
    std::mutex mutex;
    std::vector<EngineContext::Setup> list;
    std::atomic<std::size_t> count{0};  // read without the lock on every ask
};
// Built on first call, so setups can be added during static initialisation.
Setups& AllSetups() {
    static Setups setups;
    return setups;
}
}  // namespace

EngineContext::~EngineContext() {
    if (detail::tCurrentContext == this) detail::tCurrentContext = nullptr;
    // Parts may lean on the hooks (a guard inside one): clear the hooks first, free the parts last-made first.
    guard_ = nullptr;
    while (!parts_.empty()) parts_.pop_back();
}

EngineContext& EngineContext::StandIn() {
    thread_local EngineContext standIn;
    return standIn;
}

void EngineContext::AddSetup(Setup setup) {
    Setups& s = AllSetups();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.list.push_back(setup);
    s.count = s.list.size();
}

// Numbers are shared by all contexts, so parts_ can have empty slots.
std::size_t EngineContext::NewSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void EngineContext::RunSetups() {
    Setups& s = AllSetups();
    if (setupsRun_ >= s.count.load(std::memory_order_acquire)) return;
    std::vector<Setup> pending;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (setupsRun_ >= s.list.size()) return;
        pending.assign(s.list.begin() + std::ptrdiff_t(setupsRun_), s.list.end());
        // Counted before they run, so a setup asking for the guard does not start them again. They
        // run from the copy, unlocked, because one calling AddSetup would otherwise deadlock.
        setupsRun_ = s.list.size();
    }
    for (Setup setup : pending) setup(*this);
}

ReferenceGuard* EngineContext::referenceGuard() {
    RunSetups();
    return guard_;
}

}  // namespace platform
