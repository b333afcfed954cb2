// The automatic extents pass of a drawing just opened.
#pragma once

// vz05, auto max-min: fits the views to the drawing's extents.
void vz05();
