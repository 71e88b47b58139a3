// The logo of both programs: a globe crossed by the Madrid meridian (red) and
// the Greenwich meridian (black), 32 x 32 in 16 colours, kept as XPM text.
#pragma once

const char* const* Logo();
