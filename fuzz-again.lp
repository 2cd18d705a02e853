\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.
Maximize
 obj: -X2 + 0 Ma
Subject To
 R1: 0 X2 + 888888888888888800000000000 Ma <= 4
End
