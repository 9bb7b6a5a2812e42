// The game's short sounds and noise loops, made in code: one function per sound.
// One-shots start and end in silence; loops join seamlessly (every tone in them runs
// a whole number of cycles and every filter is run round the loop).
#pragma once

#include "host/Audio.h"

namespace sound {

host::AudioClip uiClick();      ///< a soft tick for a button press
host::AudioClip cashRegister(); ///< a drawer's clunk and a bell: money in or out
host::AudioClip fanfare();      ///< a short brass-like rise: a win or a personal best
host::AudioClip amberBeep();    ///< the start's ambers ("3", "2", "1")
host::AudioClip greenBeep();    ///< "GO!": an octave higher and longer
host::AudioClip shiftClunk();   ///< the gearbox: a short thud and a metallic tick
host::AudioClip blowOff();      ///< a turbo's valve venting on a lift or a shift
host::AudioClip whoosh();       ///< a car rushing past the finish line
host::AudioClip tyreSqueal();   ///< loop: rubber slipping on the asphalt
host::AudioClip wind();         ///< loop: air rushing past the car
host::AudioClip crowd();        ///< loop: the stands' murmur and cheers

} // namespace sound
