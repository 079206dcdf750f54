// The registered window registry (see WindowRegistry.h).
#include "gelmar/graphics/WindowRegistry.h"

#include <cassert>

namespace gelmar {

namespace {

// Holds the one registered registry; it is null until RegisterWindowRegistry runs and again after
// that same registry unregisters.
WindowRegistry* g_registry = nullptr;

} // namespace

void RegisterWindowRegistry(WindowRegistry* registry)
{
    g_registry = registry;
}

void UnregisterWindowRegistry(const WindowRegistry* registry)
{
    // Unregistering a registry that has since been replaced leaves the newer one registered.
    if (g_registry == registry)
        g_registry = nullptr;
}

WindowRegistry& TheRegistry()
{
    assert(g_registry && "the window registry is reached only while the application lives");
    return *g_registry;
}

Engine& TheEngine()
{
    return TheRegistry().GetEngine();
}

OpenWindows& TheWindows()
{
    return TheRegistry().GetWindows();
}

} // namespace gelmar
