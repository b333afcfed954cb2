// The chamfer's own geometry, apart from the engine of link 62 that runs it
// (build_chamfer_line, declared with the other construction engines).
#pragma once

// The two points that give a chamfer's direction on the line from s to e,
// whose corner with the other line is x; c is the reference point on the
// inside of the corner. q1 lies on the line |d| from the corner toward the
// line's far end; q2 lies |d| from q1 on the chamfer, turned `angle_degrees`
// from the line toward the reference side. rad_to_deg and deg_to_rad are the
// caller's factors. Touches no shared words.
void chamfer_points(const float s[2], const float e[2], const float x[2], const float c[2], float d,
                    float angle_degrees, float rad_to_deg, float deg_to_rad, float q1[2], float q2[2]);
