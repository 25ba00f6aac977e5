# The layout and route-changer tables, read from the game source, for the board-picture script.
import re, json, glob, os, math
ROOT=os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
src=open(ROOT+'/src/hacking/hack_board.cpp').read()
arrs={}
for m in re.finditer(r'constexpr engine::Vec2 (k\w+)\[\] = \{(.*?)\};', src):
    arrs[m.group(1)] = [tuple(map(float,p)) for p in re.findall(r'\{(-?[\d.]+), (-?[\d.]+)\}', m.group(2))]
names = re.search(r'kPathNames = \{(.*?)\};', src, re.S).group(1)
names = re.findall(r'"(\w+)"', names)
def load_paths():
    P={}
    for i,n in enumerate(names):
        f='%s/assets/paths/hack_board/%02d_%s.json'%(ROOT,i,n)
        P[n]=[tuple(map(float,p)) for p in json.load(open(f))['points']]
    return P
MAIN_E=[0,1,2,3,4,5,6,7]; MAIN_M=[8,10,13,15,17,19,21,23]; MAIN_H=[26,30,35,39,42,46,50]
def pts(name): return arrs.get(name, [])
def vec(s):
    m=re.search(r'engine::Vec2\{(-?[\d.]+), (-?[\d.]+)\}', s); return (float(m.group(1)),float(m.group(2))) if m else None
# layouts
lay={'easy':[],'middle':[],'hard':[]}
for i in range(8): lay['easy'].append(dict(towers=pts('kEasy%dTowers'%i),walls=[],sw=None,sw2=None,blue=[],red=[],main=names[MAIN_E[i]]))
mid=re.search(r'const BoardLayout kMiddle\[\] = \{(.*?)\n\};', src, re.S).group(1).strip().split('\n')
for i,l in enumerate(mid):
    parts=re.findall(r'(kMid\w+|std::nullopt|engine::Vec2\{[^}]*\}|\{\})', l)
    lay['middle'].append(dict(towers=pts('kMid%dTowers'%i),walls=pts('kMid%dWalls'%i),sw=vec(parts[2]) if 'Vec2' in parts[2] else None,sw2=vec(parts[3]) if 'Vec2' in parts[3] else None,blue=[],red=[],main=names[MAIN_M[i]]))
hard=re.search(r'const BoardLayout kHard\[\] = \{(.*?)\n\};', src, re.S).group(1).strip().split('\n')
for i,l in enumerate(hard):
    parts=re.findall(r'(kHard\w+|std::nullopt|engine::Vec2\{[^}]*\}|\{\})', l)
    lay['hard'].append(dict(towers=pts('kHard%dTowers'%i),walls=pts('kHard%dWalls'%i),sw=vec(parts[2]) if 'Vec2' in parts[2] else None,sw2=vec(parts[3]) if 'Vec2' in parts[3] else None,blue=pts('kHard%dBlue'%i),red=pts('kHard%dRed'%i),main=names[MAIN_H[i]]))
rc=open(ROOT+'/src/hacking/route_changers.cpp').read()
first={}; 
for m in re.finditer(r'case (\d): return offers\("(\w+)", (k\w+), "(\w+)"\);', rc):
    pass
def sw_tables():
    t={}
    blk1=rc[rc.index('SwitcherRoute first_switcher_route'):rc.index('SwitcherRoute second_switcher_route')]
    b=blk1.index('board == 2')
    for m in re.finditer(r'case (\d): return offers\("(\w+)", (k\w+), "(\w+)"\);', blk1):
        kind='middle' if m.start()<b else 'hard'
        t[(kind,int(m.group(1)),1)]=(m.group(2),m.group(3),m.group(4))
    for m in re.finditer(r'board == (\d) && layout == (\d)\) return offers\("(\w+)", (k\w+), "(\w+)"\)', rc):
        t[('middle' if m.group(1)=='1' else 'hard',int(m.group(2)),2)]=(m.group(3),m.group(4),m.group(5))
    return t
SW=sw_tables()
bp=re.findall(r'"(\w*)"', re.search(r'blue_portal_route.*?kRoutes = \{(.*?)\};', rc, re.S).group(1))
rp=re.findall(r'"(\w*)"', re.search(r'red_portal_route.*?kRoutes = \{(.*?)\};', rc, re.S).group(1))
