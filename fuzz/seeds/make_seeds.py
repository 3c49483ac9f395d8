#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the file formats.
Parts of one input are separated by a line holding only "%%" (see FuzzSupport.h)."""
import math
import os

here = os.path.dirname(os.path.abspath(__file__))
corpus = os.path.join(os.path.dirname(here), "corpus")


def ellipse(n, z, fields=6, start=0):
    lines = []
    for k in range(n):
        t = math.pi + 2 * math.pi * k / n
        x, y = 2 * math.cos(t), 0.5 * math.sin(t)
        words = ["%.5f" % x, "%.5f" % y, "%.5f" % z]
        if fields >= 6:
            words += ["%.5f" % math.cos(t), "%.5f" % math.sin(t), "0.00000"]
        lines.append("   ".join(words))
    return "\n".join(lines) + "\n"


def join(*parts):
    return "%%\n".join(p if p.endswith("\n") or not p else p + "\n" for p in parts)


def write(target, name, text, last=None):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    data = text.encode("latin-1")
    if last is not None:
        data += bytes([last])
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    # Reproducers of mended findings live beside the seeds: never remove the folder.

    write("rtf", "plain", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 "
          "KORMET REPORT\\par POINTDATA SECTION A\\par PNT1\\tab 1.0\\tab 2.0\\par}")
    write("rtf", "codepage", "{\\rtf1\\ansi\\ansicpg1252\\uc1 caf\\'e9 \\u8364?\\par"
          "{\\*\\generator x;}{\\pict\\bin4 abcd}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt y}}\\line z}")
    write("rtf", "notrtf", "plain text\r\nsecond line\r\n")

    write("settings", "ini", join("! settings\n$$ comment\nDebugLevel = 10\nLanguage=4\n"
          "NOM_MODE OEM\nSendScanOffsets ON\nRestartTime\t5\nPath = C:\\Lumistat\\blades\n"
          "Calc1 LETHCK ; TETHCK ; CHORD\n", "Language\nNOM_MODE\n"))
    write("settings", "comma", join("PointsOnSectionTolerance = 0,04\nWarnMeasAllTips=OFF\n",
          "PointsOnSectionTolerance\n2\n,\n"))

    write("lang", "table", join("!Key\tEnglish\tFrench\tItalian\tGerman\tSpanish\n"
          "1\tInitializing\tInitialisation\tInizializzazione\tInitialisierung\tInicializando\n"
          "2\tOnly key\n$$\tCommented\tx\n", "Initializing\nBrand new\n\t\n"), last=4)

    report = ("KORMET REPORT\nPART NAME : BLADE-17\n")
    for label in "AB":
        report += "POINTDATA SECTION %s\n" % label
        for k in range(12):
            t = 2 * math.pi * k / 12
            report += "PNT%d\t%.5f\t%.5f\t100.00000\t%.5f\t%.5f\t0.00000\t0.00100\n" % (
                k + 1, 2 * math.cos(t), 0.5 * math.sin(t), math.cos(t), math.sin(t))
    report += "END OF REPORT\n"
    write("readpts", "plain", join(report, "2\nLanguage = 1\n"))
    write("readpts", "german", join(report.replace("POINTDATA", "PUNKTINFO"), "1\nLanguage = 4\n"))
    write("readpts", "rtf", join("{\\rtf1\\ansi " + report.replace("\n", "\\par\n") + "}", "2\n"))

    write("nreadpts", "six", "! points\n" + ellipse(20, 1.0))
    write("nreadpts", "three", ellipse(10, 2.0, fields=3) + "1,5 2,5 3,5\nX Y Z\n")

    write("laser", "two", join("1.0 2.0 3.0\n" + ellipse(8, 3.0, fields=3),
                               ellipse(8, 4.0)), last=2)

    points = ellipse(40, 1.0) + ellipse(40, 2.0)
    write("convertpts", "nominal", join(points, "OK\nYes\nYes\n1\nNo\nOK\nOK\nNo\nNo\nNo\n"))
    write("convertpts", "report", join(points, "Cancel\nNo\nYes\n2\nYes\n"
                                       "0.1\n0.2\nYes\nNo\nYes\n"))

    write("lookup", "table", join("!Part Number         Program        Flavor\n"
                                  "Demo                 blade          QUENBY1\n"
                                  "P1, route1, FLAVA\n  p1 = route2\tFLAVB ! second\n",
                                  "P1\nDemo\nP10\n"))

    write("operation", "ops", join("! operations of part P1\noperation Final   Inspection\n"
                                    "blade gen.prg QUENBY1.flv A C\nOperation = Rework\n"
                                    "usetrim true\nnomfile P1R\ntolfile P1R\n"
                                    "operation Two Step\nstepA\n$$ operation\nnorptblade\n",
                                    "Final Inspection\nRework\nTwo Step\n"))

    write("flavor", "calcs", "! flavor\nTITLE x\nLOTPLOT\nCALCS 3\nLETHCK\nTETHCK\nPLATFORM\nCHORD\n")
    write("flavor", "bad", "CALCS=1e30\nLETHCK\n")

    tol = "NUM_SECT 2\nSECTION A DEFAULT\nSECTION B\n"
    nom = ("UNITS INCH\nNUM_SECT 2\nSECTION A 12 5\nNOSE 1\nOFFSETS 0.1 0.2\n" + ellipse(12, 5.0) +
           "SECTION B 12 6\nNOSE 3 12 4\nTAIL 7\n" + ellipse(12, 6.0))
    ua = "".join("HEADER LINE %d\n" % n for n in range(1, 10))
    ua += "NUMBER OF SECTIONS : 2\nNUMBER OF POINTS: 12\nHEADER 12\nHEADER 13\nBEGIN\n"
    for label, z in (("R1", 1.0), ("R2", 2.0)):
        ua += "SECTION NAME : %s\nskip1\nskip2\nskip3\nskip4\nskip5\n" % label
        ua += "".join(l + "\t0 0 1\t9\n" for l in ellipse(12, z, fields=3).splitlines())
        ua += "END SECTION\n"
    te = ("HEADER\n1NONE LOT\nskipped 1\nskipped 2\nskipped 3\nR1      I 0.1\n  tol a\n  tol b\n"
          "  tol c\nR2      X 0.1\n  tol a\n  tol b\n  tol c\n")
    write("nominal", "nom", join(nom, tol), last=0)
    write("nominal", "ua", join(ua, te), last=1)

    write("tolerance", "tol", join(tol, "B\n"), last=0)
    write("tolerance", "te", join(te, ""), last=1)
    write("tolerance", "huge", join("NUM_SECT 1e30\nSECTION A DEFAULT\n", ""), last=0)

    definition = "! percentages per section\nA 0 25 50\nB 10 90\n"
    write("definition", "nom", join(nom, tol, definition, "SendScanOffsets = ON\n", ""), last=0)
    write("definition", "ua", join(ua, te, definition, "NOM_MODE = OEM\n", ""), last=3)
    write("definition", "pts", join(points, tol, definition, "",
                                    "OK\nYes\nYes\n1\nNo\nOK\nOK\nNo\nNo\nNo\n"), last=4)

    cmm = "BLADE ANALYSIS\nSECTION A-A  CHORD  1.23456\nSECTION B-B  CHORD  1.20000\n"
    write("combine", "txt", join(cmm, report, ""))
    write("combine", "rtf", join(cmm, "{\\rtf1\\ansi KORMET REPORT\\par PNT1\\tab 1\\par}", ""))
    write("combine", "cmdline", join(cmm, report, "r.cmm , r.txt ! the two reports"))

    write("devtab", "report", join("report.txt LOC1 DIA2 MISSING\n",
                                   "LOC1 1000 0 0 0 0 0\n- 5\n LOC1 1002 1.23456 1.23 0.00456 0.005 0.005\n"
                                   "DIA2 1005 10.003 10 0.003 0.01 0.01\nMOVE1 5\n"))
    write("devtab", "empty", join("report.txt\n", ""))

    rpt = ("FLAVOR C:\\Lumistat\\QUENBY1.flv\r\nPART Demo\r\nDATE 12/12/26 10:00:00\r\n"
           "NOMINAL Demo.nom\r\nTOLERANCE Demo.tol\r\nRADIUS 0.12500\r\n"
           "TEXT Serial_No=SN_17\r\nREPORT OUT\r\nOVERRIDE CALCS 2\r\nSTACKX\r\nLEMIN\r\n"
           "AUTOPRINT ON\r\nSAVEDP OFF\r\nNUM_SECT 2\r\nSECTION A-A 12 6 6\r\n")
    rpt += ellipse(12, 0.5).replace("\n", "\r\n") + "SECTION B-B 12\r\n"
    rpt += ellipse(12, 1.0).replace("\n", "\r\n").replace(".", ",", 3)
    write("camberix", "report", rpt, last=7)

    head = ("PART Demo\r\nDATE 12/13/26 07:05:09\r\nTEXT SERNO=SN-1\r\nTEXT OPERATION=Final\r\n"
            "TEXT CMM=cmm7\r\nTEXT PARTCOUNT=3\r\nTEXT MBRNO= 7 \r\nTEXT OPERATOR=M._Osei\r\n"
            "SAVEDP ON\r\nNUM_SECT  1 \r\n")
    csv = ("Part,Serial,Date,Section,Z,Code,Calculation,Actual,Nominal,Deviation,Plus,Minus,Status\r\n"
           "Demo,SN-1,d,A-A,1.00000,CHORD,Chord,10.0010,10.0000,0.0010,0.0050,-0.0050,OK\r\n"
           "Demo,SN-1,d,A-A,1.00000,TWIST,\"Twist, deg\",0.10,0.00,0.10,0.05,-0.05,OUT\r\n"
           "Demo,SN-1,d,B-B,2.00000,LERAD,LE radius,,,,,,NOT COMPUTED\r\n"
           "Demo,SN-1,d,B-B,2.00000,MAXTHK,Max,2.5000,,,,,NOT JUDGED\r\n")
    spool = ("ZANSTAT SPOOL 1\nreport\tDemo_cmm7_261213_070509\nsource\tanalysis\npart\tDemo\n"
             "serial\tSN\\t1\nmeasured_at\t2026-12-13 07:05:09\nfield\tSERNO\tSN-1\n"
             "value\tA-A\tCHORD\t10.001\t10\t0.005\t-0.005\t0.001\t0\n"
             "value\t\tWIDTH\t1\t\t\t\t\t1\nend\t2\n")
    write("zanstat", "analysis", join(head, csv, spool))
    write("zanstat", "semicolons", join(head, csv.replace(",", ";").replace(".", ","), ""))


if __name__ == "__main__":
    main()
