// View transforms: a 12-word transform is a 3x3 rotation R row by row
// followed by the translation T; a view record's transform maps model to
// view coordinates.
#pragma once

// out = R p + T.
void gm15(const float p[3], const float m[12], float out[3]);
