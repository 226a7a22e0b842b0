// ModoDiseno: one process-wide flag, false at start. It is set only while the
// required-field scan walks the points, and cleared when the scan ends, also on
// failure. While it is set the definition loader reads only a point's own
// components and writing the definition back is enabled; containers, the
// presenter and the view change their behaviour too.
#pragma once

extern bool ModoDiseno;
