#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Slides the main menu in: the title and the Play button drop from above the
// screen, the other five buttons rise from below, each on its own delay, on
// real time. The elements rest where the scene put them; when the animator is
// created it records those places and moves the elements out of sight, so
// the menu stays hidden until Show.
class MenuTweener : public eng::Behaviour<MenuTweener> {
public:
    eng::Ref<eng::Node> canvas;
    eng::Ref<eng::Node> gameTitle;
    eng::Ref<eng::Node> buttonStart;
    eng::Ref<eng::Node> buttonSettings;
    eng::Ref<eng::Node> buttonMore;
    eng::Ref<eng::Node> buttonRateUs;
    eng::Ref<eng::Node> buttonLeaders;
    eng::Ref<eng::Node> buttonAchievements;

    eng::Vec2 gameTitleOrigin;
    eng::Vec2 buttonStartOrigin;
    eng::Vec2 buttonSettingsOrigin;
    eng::Vec2 buttonMoreOrigin;
    eng::Vec2 buttonRateUsOrigin;
    eng::Vec2 buttonLeadersOrigin;
    eng::Vec2 buttonAchievementsOrigin;

    // Every element lands startDelay + its own delay + its duration after the
    // call; with 0.2 the last one lands after 1.0 s.
    void Show(float startDelay);

protected:
    void Awake() override;
};
