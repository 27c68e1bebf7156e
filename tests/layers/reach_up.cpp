// Compiled as part of a library low in the stack, this include must not be
// found: the test passes when the compiler refuses it.
#include LAYER_ABOVE
