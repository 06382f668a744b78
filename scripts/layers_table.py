# The table of layers (cmake/layers.txt) as the layer checks read it: each layer's folders, the layers
# it stands on and all those it reaches, and the layer that owns a file.
import os


class Layers:
    def __init__(self, root='.'):
        self.layers, self.order = {}, []
        with open(os.path.join(root, 'cmake/layers.txt'), encoding='utf-8') as table:
            for line in table:
                if not line.strip() or line.startswith('#'):
                    continue
                name, dirs, links = (part.strip() for part in line.split('|'))
                name = name.removeprefix('program ').strip()
                self.layers[name] = (dirs.split(), links.split())
                self.order.append(name)
        self.reaches = {n: self._reach(n, set()) for n in self.order}
        # A file's folder of the table and its layer: the deepest folder holding it ("x/*" holds only
        # x's own files).
        self.owners = sorted(((d[:-2] if d.endswith('/*') else d, d.endswith('/*'), n)
                              for n in self.order for d in self.layers[n][0]), key=lambda o: -len(o[0]))

    def _reach(self, name, seen):
        if name not in seen:
            seen.add(name)
            for beneath in self.layers[name][1]:
                self._reach(beneath, seen)
        return seen

    def owner_of(self, path):
        folder = os.path.dirname(path)
        for d, own, n in self.owners:
            if folder == d or (not own and folder.startswith(d + '/')):
                return d, n
        return None, None

    # The tests of a folder stand on the folder's layer; those that drive the whole program
    # (programma/), the helpers and the fixtures on none in particular.
    def layer_of_test(self, path):
        parts = path.split('/')
        if len(parts) < 3 or parts[1] in ('support', 'helpers') or 'programma' in parts:
            return None
        return self.owner_of('/'.join(parts[1:]))[1]
