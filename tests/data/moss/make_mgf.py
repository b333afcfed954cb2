#!/usr/bin/env python3
# Writes the MOSS graphics fixtures (*.mgf) of the reader's tests from the
# card layout: 80 columns, six 12-column fields at columns 1, 14, 27, 40,
# 53 and 66, keywords right-justified, "X" in column 80. Run it from
# anywhere: python3 tests/data/moss/make_mgf.py; the files are checked in.
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def card(*fields, x='X'):
    cols = [' '] * 80
    for k, f in enumerate(fields):
        text = str(f)
        assert len(text) <= 12, text
        at = 13 * k
        cols[at:at + 12] = list(text.rjust(12))
    cols[79] = x
    return ''.join(cols)


def text_fields(text):
    # Twelve characters to a field; the last field holds the rest right-justified.
    parts = [text[i:i + 12] for i in range(0, len(text), 12)] or ['']
    return parts


def header():
    return [card('MOSS', 'INTERMEDIATE', 'FILE'), card('MIFHEADER')]


def points_cards(first, points, first_field):
    # `first` holds fields before the points on the first card; the points
    # go on three to a card.
    out, fields = [], list(first)
    for x, y in points:
        if len(fields) >= 6:
            out.append(card(*fields))
            fields = []
        fields += [x, y]
    out.append(card(*fields))
    return out


def definitions():
    c = []
    c += [card('COLOUR', 2), card(1, '1.0', '0.0', '0.0'), card(2, '0.0', '0.0', '1.0'), card('ENDCOLOUR')]
    c += [card('THICK', 1), card(1, '0.5'), card('ENDTHICK')]
    c += [card('FONT', 1), card(1, '', '', '', '', '2.0'), card('0.8', '0.4', '8.0', '0.5'), card('ENDFONT')]
    # Type 1: MOSS line type 2 (medium dash); type 2: a dash over the first
    # half of a pattern 100 wide (one repetition 1.0 unit long).
    c += [card('LTYPE', 2), card(1, 1, 2), card(2, 2, '', '', 1),
          card(0, 0, 3, 50, 0, 2), card(100, 0, 3, -1, -1, -1), card('ENDLTYPE')]
    # Symbol 1: from (0, 0) to (10, 0) to (10, 10).
    c += [card('MSYMBL', 1), card(1, '', '', '', 1), card(0, 0, 3, 10, 0, 2), card(10, 10, 2, -1, -1, -1),
          card('ENDMSYMBL')]
    return c


def elements_file():
    c = header() + definitions()
    c += [card('SHEET', '', '420.', '297.', 1), card('WINDOW', '', '', '', 1), card('a'), card('b'), card('c'),
          card('MODEL', 1), card('OBJECT', 9)]
    # A 2-point polyline in colour 1, thickness 1, line type 1.
    c += [card('ELEMENT'), card('POLYLINE', 1, 1, 1, '0.'), card('0.', 2, '1.', '2.', '4.', '6.'),
          card('ENDPOLYLINE'), card('ENDELEMENT')]
    # The vector line type along (0, 0), (1.5, 0), (1.5, 1).
    c += [card('ELEMENT'), card('POLYLINE', 2, 2, 1, '0.'), card('0.', 3, '0.', '0.', '1.5', '0.'),
          card('1.5', '1.'), card('ENDPOLYLINE'), card('ENDELEMENT')]
    # Arcs: angles 3.0 and 1.0; then one with the vector line type.
    c += [card('ELEMENT'), card('ARC', 1, 1, 1, '10.', '20.'), card('5.', '3.', '1.'), card('ENDARC'),
          card('ENDELEMENT')]
    c += [card('ELEMENT'), card('ARC', 2, 1, 1, '10.', '20.'), card('5.', '3.', '1.'), card('ENDARC'),
          card('ENDELEMENT')]
    # A pip mark of four points.
    c += [card('ELEMENT')] + points_cards(['PIPMARK', 2, 1, 4], [('0.', '0.'), ('1.', '0.'), ('1.', '1.'),
                                                                 ('0.', '1.')], 5)
    c += [card('ENDPIPMARK'), card('ENDELEMENT')]
    # A text of 30 characters in font 1 at (5, 6), angle pi/2.
    t = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123'
    f = text_fields(t)
    c += [card('ELEMENT'), card('TEXT', 1, 1, 1, '5.', '6.'), card('1.5707963', 30, *f, 'ENDTEXT'), card('ENDELEMENT')]
    # A symbol of no size; the symbol 20 high as CENTRED at (100, 100).
    c += [card('ELEMENT'), card('SYMBOL', 1, 1, 1, '100.', '100.'), card('0.', '0.', '0.'), card('ENDSYMBOL'),
          card('ENDELEMENT')]
    c += [card('ELEMENT'), card('CENTRED', 1, 2, 1, '100.', '100.'), card('0.', '20.', '0.'), card('ENDCENTRED'),
          card('ENDELEMENT')]
    # A hatch of three boundary segments.
    c += [card('ELEMENT'), card('HATCH', '45.', '2.5', 1)]
    for (x1, y1, x2, y2) in [(0, 0, 4, 0), (4, 0, 4, 3), (4, 3, 0, 0)]:
        c += [card('VECTORS', 1, 1, 2, f'{x1}.', f'{y1}.'), card(f'{x2}.', f'{y2}.', 'ENDVECTORS')]
    c += [card('ENDHATCH'), card('ENDELEMENT')]
    c += [card('ENDOBJECT'), card('ENDMODEL'), card('ENDWINDOW'), card('ENDSHEET'), card('EOF')]
    return c


def long_polyline_file():
    pts = [(f'{k}.', f'{(k * 7) % 13}.') for k in range(1, 1201)]
    c = header() + [card('POLYLINE', 0, 1, 1, '0.')]
    c += points_cards(['0.', 1200], pts, 3)
    c += [card('ENDPOLYLINE'), card('EOF')]
    return c


def hatch_file(segments):
    c = header() + [card('HATCH', '30.', '1.', 1)]
    for k in range(segments):
        c += [card('VECTORS', 1, 1, 2, f'{k}.', '0.'), card(f'{k + 1}.', '1.', 'ENDVECTORS')]
    c += [card('ENDHATCH'), card('EOF')]
    return c


def full_store_file():
    # 501 cards of two strokes: the 1,000th stroke fills the store.
    c = header() + [card('LTYPE', 1), card(3, 2, '', '', 1)]
    for k in range(501):
        c.append(card(k, 0, 3, k, 1, 2))
    c += [card('ENDLTYPE'), card('POLYLINE', 3, 1, 1, '0.'), card('0.', 2, '0.', '0.', '1.', '0.'),
          card('ENDPOLYLINE'), card('EOF')]
    return c


def no_x_file():
    c = elements_file()
    c[-1] = c[-1][:79] + ' '
    return c


FILES = {
    'elements.mgf': elements_file,
    'polyline_1200.mgf': long_polyline_file,
    'hatch_250.mgf': lambda: hatch_file(250),
    'hatch_251.mgf': lambda: hatch_file(251),
    'full_store.mgf': full_store_file,
    'no_x.mgf': no_x_file,
}

if __name__ == '__main__':
    for name, make in FILES.items():
        with open(os.path.join(HERE, name), 'w') as out:
            out.write(''.join(line + '\n' for line in make()))
