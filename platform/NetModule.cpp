/*
 * Resolves the module's exported getter on first demand and caches the device table it returns in
 * one function-local state, which lookIn() replaces whole.
 */
#include "platform/NetModule.h"

#include "platform/ModulePaths.h"

namespace {
struct ModuleState
{
    bool tried = false;
    const NetDevices *loaded = nullptr;
    QStringList paths; // empty: where the app keeps it
};

ModuleState &state()
{
    static ModuleState s;
    return s;
}
}

QStringList NetModule::paths()
{
    if (!state().paths.isEmpty())
        return state().paths;
    return modulePaths(QStringLiteral("libtallowen_net.so"), QStringLiteral(TALLOWEN_NET_MODULE));
}

void NetModule::lookIn(const QStringList &paths)
{
    state() = ModuleState{false, nullptr, paths};
}

const NetDevices *NetModule::devices()
{
    ModuleState &s = state();
    if (s.tried)
        return s.loaded;
    // Set before the attempt, so a failed load is remembered as null and later calls skip the
    // search.
    s.tried = true;
    if (auto get =
            reinterpret_cast<GetNetDevices>(resolveInModule(paths(), TALLOWEN_NET_DEVICES, QStringLiteral("network"))))
        s.loaded = get();
    return s.loaded;
}
