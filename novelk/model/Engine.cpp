// The engine state of a program.
#include "novelk/model/Engine.h"

namespace novelk {

Engine::Engine(EngineHost& h) : host(h)
{
    ResetModel(model, parameters);
}

} // namespace novelk
