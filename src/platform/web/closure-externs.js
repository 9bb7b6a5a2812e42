// Names the game's JS takes from the browser that the closure compiler's own list of
// browser names lacks: without them it stops, or renames them.
/** @type {Storage} */
var localStorage;
