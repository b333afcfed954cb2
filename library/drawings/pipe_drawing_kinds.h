// The pipe fitting drawings of the elbows, the tee, the plug and the cap,
// as store_pipe_fitting (pipe_drawings.h) calls them.
#pragma once

#include "library/drawings/pipe_drawings.h"

DrawnPart pipe_elbow_90(const PipeFitting& f);
DrawnPart pipe_elbow_45(const PipeFitting& f);
DrawnPart pipe_tee(const PipeFitting& f);
DrawnPart pipe_plug(const PipeFitting& f);
DrawnPart pipe_cap(const PipeFitting& f);
