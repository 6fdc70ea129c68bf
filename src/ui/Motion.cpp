/*
 * Applies the device's less-motion setting to interface animations, asking the store on each call.
 */
#include "ui/Motion.h"

#include "progress/DeviceSettingsStore.h"

float Motion::Seconds(float seconds) {
    return DeviceSettingsStore::LessMotion() ? seconds * LESS_MOTION_SCALE : seconds;
}

bool Motion::Decorative() { return !DeviceSettingsStore::LessMotion(); }
