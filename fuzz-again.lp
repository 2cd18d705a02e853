\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.
Maximize
 obj: ob1 - X2 + 0 X1ppppppppp + 0 X1
Subject To
 R1: 0 ob1 + X2 + X1ppppppppp + 0 X1 <= 4
 R2: 0 ob1 + X2 + 0 X1ppppppppp + 77777777777777780000000000000000000000 X1 <= 6
End
