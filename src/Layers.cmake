# The folders of src/ and which folders each one's code may include: the one table of
# the architecture. src/CMakeLists.txt gives each game folder a library whose include
# path holds only these folders (so an upward include does not compile), and
# tests/scripts/check_layering.cmake checks every include of every folder against it.
#
# Lowest first. A folder may always include itself.
#   host      our engine core: scene, hooks, screens, time, chance, input, UI data
#   profile   what the profile stores: its keys, its JSON form (and the JSON reader and
#             writer the replays use too), saturating arithmetic
#   data      fixed game data tables
#   state     what crosses screens during a run, and the screens' names
#   vehicle   one car's physics and its upgrade levels
#   race      one race, its screens, the opponent
#   hud       the instruments of a race
#   replay    replays: their file form, re-running them, the replays kept, the charts'
#             data and the predictions, the replay viewer and the ghost
#   career    results, dealer, upgrades, gearing, gift, stats
#   menus     catalogue, placement, map, browser, customization, showroom
#   content   the screens, templates, looks and sounds made in code
#   sound     the synthesis of every sound (engines, effects, music): a library apart,
#             linked only by the platform's audio backend (and the sound tests); content
#             includes its header-only data (EngineVoice, EngineInput), so headless tools
#             never link the synthesiser
# Platform backends sit at the edge and tools on top; they are libraries of their own
# (src/platform/*, src/tools/*) and are checked by the same table.

set(DRAGRACE_GAME_LAYERS host profile data state vehicle race hud replay career menus content)

set(DRAGRACE_USES_host "")
set(DRAGRACE_USES_profile host)
set(DRAGRACE_USES_data host profile)
set(DRAGRACE_USES_state host profile)
set(DRAGRACE_USES_vehicle host profile data state)
set(DRAGRACE_USES_race ${DRAGRACE_USES_vehicle} vehicle)
set(DRAGRACE_USES_hud ${DRAGRACE_USES_race} race)
set(DRAGRACE_USES_replay ${DRAGRACE_USES_hud} hud)
set(DRAGRACE_USES_career ${DRAGRACE_USES_replay} replay)
set(DRAGRACE_USES_menus ${DRAGRACE_USES_career} career)
set(DRAGRACE_USES_content ${DRAGRACE_USES_menus} menus sound)
set(DRAGRACE_USES_sound host)

set(DRAGRACE_USES_platform/file host profile data)
set(DRAGRACE_USES_platform/proc "")
set(DRAGRACE_USES_platform/gl host)
set(DRAGRACE_USES_platform/audio host sound)
set(DRAGRACE_USES_tools/dragsim ${DRAGRACE_GAME_LAYERS} tools/playtest platform/proc)
set(DRAGRACE_USES_tools/playtest ${DRAGRACE_GAME_LAYERS} platform/file)
set(DRAGRACE_USES_platform/web ${DRAGRACE_GAME_LAYERS} platform/gl platform/audio)
set(DRAGRACE_USES_platform/desktop ${DRAGRACE_GAME_LAYERS} platform/file platform/gl platform/audio tools/playtest)
