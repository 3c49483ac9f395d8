! The generic blade routine of the demo parts: loads the probe, measures the sections that
! blade.txt asks for into blade.rtf, and writes the host's own reports.
PARTNAME Demo
LOADPROBE DEMO
STATUS Measuring the blade sections
SCAN "${APP}/blade.txt" "${APP}/blades" "${APP}/blade.rtf"
DIM STACK 1000
AXIS 1100 0.0120 0.0000 0.0500 0.0500
AXIS 1101 -0.0060 0.0000 0.0500 0.0500
REPORT "${APP}/KORMET.RTF"
REPORT "${APP}/KORMET.TXT"
