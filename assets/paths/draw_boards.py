# Redraws the route layer of the hack board pictures (assets/sprites/hack_board) from the route
# files, with the goal chip; run it after changing a route: python3 assets/paths/draw_boards.py
import json, re, sys, os
sys.path.insert(0, os.path.dirname(__file__))
from board_tables import *
SPR=ROOT+'/assets/sprites/hack_board'
COL={'main':'#38f5c8','branch':'#f5c838','branch2':'#ff9a3c','blue':'#4aa8ff','red':'#ff4a5a'}
def roles(kind,li):
    L=lay[kind][li]; r=[(L['main'],'main')]
    if (kind,li,1) in SW: r.append((SW[(kind,li,1)][2],'branch'))
    if (kind,li,2) in SW: r.append((SW[(kind,li,2)][2],'branch2'))
    if kind=='hard':
        r.append((bp[li],'blue'))
        if rp[li]: r.append((rp[li],'red'))
    return r
def polyline(pts, col):
    p=' '.join('%d,%d'%(x,y) for x,y in pts)
    return ['<polyline points="%s" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="14" stroke-linejoin="round" filter="url(#glow)"/>'%(p,col),
            '<polyline points="%s" fill="none" stroke="#02100b" stroke-width="11" stroke-linejoin="round" stroke-linecap="round"/>'%p,
            '<polyline points="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>'%(p,col),
            '<polyline points="%s" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.5" stroke-dasharray="2 10"/>'%p]
def chip(cx,cy):
    out=[]
    x0,y0=cx-30,cy-30
    for k in range(6):
        out.append('<rect x="%d" y="%d" width="4" height="10" fill="#c9d6cf"/>'%(x0+7+k*9,y0-9))
        out.append('<rect x="%d" y="%d" width="4" height="10" fill="#c9d6cf"/>'%(x0+7+k*9,y0+59))
        out.append('<rect x="%d" y="%d" width="10" height="4" fill="#c9d6cf"/>'%(x0-9,y0+7+k*9))
    out.append('<rect x="%d" y="%d" width="60" height="60" rx="4" fill="#0c1a2c" stroke="#3a9cff" stroke-width="2"/>'%(x0,y0))
    out.append('<rect x="%d" y="%d" width="36" height="36" fill="#123a66" stroke="#6ab4ff" stroke-width="1"/>'%(x0+12,y0+12))
    out.append('<text x="%d" y="%d" font-family="DejaVu Sans Mono" font-weight="bold" font-size="10" fill="#bfe0ff" text-anchor="middle">CORE</text>'%(cx,cy+4))
    return out
def redraw(sprite_prefix, kind, li):
    f='%s/%s_%d.svg'%(SPR,sprite_prefix,li)
    lines=open(f).read().split('\n')
    a=next(i for i,l in enumerate(lines) if 'stroke-width="14"' in l and '<polyline' in l)
    b=next(i for i,l in enumerate(lines) if '>CORE</text>' in l)
    P=load_paths(); block=[]
    rs=roles(kind,li)
    for n,role in reversed(rs):
        pts=P[n]; col=COL[role]
        block+=polyline(pts,col)
        for x,y in pts[1:-1]: block.append('<circle cx="%d" cy="%d" r="4.5" fill="%s"/>'%(x,y,col))
    sx,sy=P[rs[0][0]][0]
    block.append('<rect x="%d" y="%d" width="14" height="14" rx="2" fill="#02100b" stroke="#38f5c8" stroke-width="2"/>'%(sx-7,sy-7))
    block+=chip(988,378)
    lines[a:b+1]=block
    open(f,'w').write('\n'.join(lines))
if __name__=='__main__':
    for li in range(8): redraw('easy_path_one','easy',li)
    for li in range(8): redraw('easy_path_different','middle',li)
    for li in range(7): redraw('hard_path','hard',li)
