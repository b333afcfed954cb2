// Composite curves (type 6): one curve made of member curves.
#pragma once

// Builds a composite curve from the request in CONWRK (type, subtype,
// counts; the integer data with the member count in int_params[0] and the
// member ids, negative for a reversed member, after it) and the real data
// in CONREAL, and stores it; the new curve is ENTHDR.adcom_last_entity. May end
// with a transfer that re-enters the running command (CMDSTA.link).
void store_composite_curve();
