// Pieces every menu screen shares: the music object, the navigation bar, the stats
// panel and the gift (and the saving banner, which every screen of the game shows). Screens call these from
// their builders so that the menus look and behave alike.
#pragma once

#include <string_view>

#include "host/Host.h"

class LevelMenu;

namespace content {

/// Height of the navigation bar along the bottom edge, UI pixels.
inline constexpr float kNavBarHeight = 104.0f;

/// The music's source volume: the loop's loudness then matches a race's (measured
/// with scripts/record-race-audio.sh).
inline constexpr float kMusicVolume = 0.9f;

/// Makes the music object (tag "Music") unless one is already kept from an earlier
/// screen, and the sound director. Call it first in a builder, so the music is ready
/// before the map asks for it.
void ensureMusic(host::Host& h);

/// A plain backdrop for screens without a 3D scene.
void menuBackdrop(host::Host& h);

/// A camera for menu screens without a 3D scene, so something draws behind the UI.
void plainCamera(host::Host& h);

/// The row of navigation buttons along the bottom edge, bound to `menu`. The button of
/// `current` (the screen being built) is left out.
void navigationBar(host::Host& h, LevelMenu& menu, std::string_view current);

/// A screen title in the top centre.
void screenTitle(host::Host& h, std::string_view title);

/// The gift button (top right) with its countdown and the gift panel.
void giftCorner(host::Host& h);

/// Where a screen shows the saving banner: the top of menus, the bottom of races.
enum class NoticePlace { Top, Bottom };

/// The banner of notices about saving (SaveNotice). Built after the rest of the screen,
/// so it draws on top; it does not catch the pointer.
void saveNoticeBanner(host::Host& h, NoticePlace place);

/// `build`, then the saving banner: every screen of the game is registered this way.
host::Host::ScreenBuilder withSaveNotice(void (*build)(host::Host&), NoticePlace place = NoticePlace::Top);

} // namespace content
