#include "platform/NetModule.h"

#include "platform/ModulePaths.h"

QStringList NetModule::paths()
{
    return modulePaths(QStringLiteral("libtallowen_net.so"), QStringLiteral(TALLOWEN_NET_MODULE));
}

const NetDevices *NetModule::devices()
{
    static bool tried = false;
    static const NetDevices *loaded = nullptr;
    if (tried)
        return loaded;
    tried = true;
    if (auto get =
            reinterpret_cast<GetNetDevices>(resolveInModule(paths(), TALLOWEN_NET_DEVICES, QStringLiteral("network"))))
        loaded = get();
    return loaded;
}
