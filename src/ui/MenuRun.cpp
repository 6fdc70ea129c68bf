/*
 * Turns the installed run's pointer into a reference, throwing when there is none.
 */
#include "ui/MenuRun.h"

#include <stdexcept>

#include "engine/core/Installed.h"

MenuRun& MenuRun::Current() {
    MenuRun* run = eng::Installed<MenuRun>::Current();
    if (!run) throw std::logic_error("MenuRun: there is no app context");
    return *run;
}
