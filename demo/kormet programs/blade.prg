! The generic blade routine of the demo parts: loads the probe, measures the sections that
! blade.txt asks for into blade.rtf, writes the host's own reports, and stores the platform's
! two dimensions in the statistics database (traced by the console's Header.txt).
PARTNAME Demo
LOADPROBE DEMO
STATUS Measuring the blade sections
SCAN "${APP}/blade.txt" "${APP}/blades" "${APP}/blade.rtf"
DIM STACK 1000
AXIS 1100 0.0120 0.0000 0.0500 0.0500
AXIS 1101 -0.0060 0.0000 0.0500 0.0500
DIM PLATFORM_WIDTH 1002 42.0120 42.0000 0.0500 0.0500
DIM PLATFORM_HEIGHT 1004 12.9950 13.0000 0.0300 0.0300
REPORT "${APP}/KORMET.RTF"
REPORT "${APP}/KORMET.TXT"
RUNWAIT "${APP}/zanstat" --host "${APP}/Header.txt" PLATFORM_WIDTH PLATFORM_HEIGHT
