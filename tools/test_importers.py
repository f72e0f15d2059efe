"""Tests of the importers' conversions: python3 -m unittest discover tools"""

import contextlib
import io
import sqlite3
import tempfile
import unittest
from pathlib import Path

import datalib
import import_airfields as ia
import import_places as ip


class RecordFieldsTest(unittest.TestCase):
    def test_minutes_round_and_carry_into_degrees(self):
        cases = [(50.7, 2, "5042"), (47.99999, 2, "4800"), (8.2, 2, "0812"),
                 (9.9916, 2, "0959"), (9.9917, 2, "1000"), (50.0083, 2, "5000")]
        for value, digits, text in cases:
            self.assertEqual(datalib.degrees_minutes(value, digits), text, value)

    def test_coordinates_outside_the_flying_area_are_refused(self):
        self.assertEqual(datalib.coordinates(45.0, 2.0), "4500N 0200E")
        self.assertEqual(datalib.coordinates(56.0, 17.8333), "5600N 1750E")
        for lat, lon in [(44.99, 8), (56.01, 8), (50, 1.99), (50, 17.85)]:
            self.assertIsNone(datalib.coordinates(lat, lon), (lat, lon))

    def test_frequency_stored_form(self):
        cases = [("122.9", "122Î900"), ("118.535", "118Î535"), ("130", "130Î000"),
                 ("136.000", "136Î000"), ("108", "108Î000"), ("322.1", None),
                 ("37.162", None), ("136.005", None), ("", None), ("n/a", None)]
        for text, stored in cases:
            self.assertEqual(ia.frequency_text(text), stored, text)

    def test_elevation_is_the_number_text_cut_to_four(self):
        cases = [(450, " 450"), (1234, "1234"), (-20, "-20 "), (0, " 0  "), (2, " 2  ")]
        for metres, text in cases:
            self.assertEqual(ia.elevation_text(metres), text)

    def test_runway_direction_is_the_lower_number_of_the_pair(self):
        cases = [(["07L", "25R"], [], "07"), (["25", "07"], [], "07"), (["18", "36"], [], "00"),
                 (["36"], [], "00"), (["09"], [], "09"), (["N", "S"], [183.0], "00"),
                 (["H1"], [274.0], "09"), ([], [None], "xx")]
        for idents, headings, code in cases:
            self.assertEqual(ia.runway_direction(idents, headings), code, idents)

    def test_surface_from_all_runways(self):
        cases = [({"grass"}, "1"), ({"asphalt"}, "2"), ({"concrete", "unknown"}, "2"),
                 ({"grass", "asphalt"}, "3"), ({"unknown"}, "0"), (set(), "0")]
        for surfaces, code in cases:
            self.assertEqual(ia.surface_code(surfaces), code, surfaces)

    def test_approval_only_where_the_name_tells_the_kind(self):
        cases = [("Wilsche Glider Field", "2"), ("Axel Glidersite", "2"),
                 ("Kleinhartpenning UL", "1"), ("Bořitov ULM", "1"),
                 ("UL-Gelände Bürstadt", "1"), ("Everswinkel Ultralight Airfield", "1"),
                 ("ulm St Eusebe Airfield", "1"), ("Ulm-Seligweiler Airfield", " "),
                 ("Hüttenbusch Airfield", " ")]
        for name, code in cases:
            self.assertEqual(ia.approval(name), code, name)


class NamesTest(unittest.TestCase):
    def test_cleaned_names_keep_the_place(self):
        cases = [("Wilsche Glider Field", "DE", "Wilsche"),
                 ("Flugplatz „Graner Berg“", "DE", "Graner Berg"),
                 ("Sonderlandeplatz Kremmen-Hohenbruch UL", "DE", "Kremmen-Hohenbruch"),
                 ("Aérodrome de Pérouges - Meximieux", "FR", "Pérouges-Meximieux"),
                 ("Campo di Volo \"Cab Club\"", "IT", "Cab Club"),
                 ("Munich Airport", "DE", "München"),
                 ("Gyõrszentiván-Bõny Airfield", "HU", "Györszentiván-Böny"),
                 ("Kołobrzeg-Bagicz Airfield", "PL", "Kolobrzeg-Bagicz"),
                 ("Weeze (Niederrhein) Airport", "DE", "Weeze"),
                 ("Ulm-Seligweiler Airfield", "DE", "Ulm-Seligweiler"),
                 ("Arnschwang ULM", "DE", "Arnschwang")]
        for source, country, name in cases:
            self.assertEqual(ia.clean_name(source, country), name, source)

    def test_shortening_fits_and_never_ends_on_a_connecting_word(self):
        cases = [("Finsterwalde-Heinrichsruh", 20, "Finsterwalde-Heinr."),
                 ("Paradiek Lohne bei Vechta", 20, "Paradiek Lohne"),
                 ("Weiden in der Oberpfalz", 20, "Weiden i.d.Oberpfalz"),
                 ("Dvur Králové nad Labem", 15, "Dvur Králové"),
                 ("Sankt Georgen-Ybbsfeld", 16, "St. Georgen-Ybb."),
                 ("Abcdefghijklmnopqrstuvwxyz", 20, "Abcdefghijklmnopqrs.")]
        for name, limit, short in cases:
            self.assertEqual(datalib.shorten(name, limit), short, name)

    def test_letters_outside_windows_1252_are_transliterated(self):
        self.assertEqual(datalib.to_cp1252("Łódź Přerov Đakovo Győr"), "Lódz Prerov Dakovo Györ")
        self.assertEqual(datalib.to_cp1252("Šumvald Žatec"), "Šumvald Žatec")

    def test_clashing_names_are_told_apart(self):
        def field(ident, base, indicator="----", city=""):
            return {"ident": ident, "base": base, "mark": "F", "indicator": indicator,
                    "city": city}
        fields = [field("FR-1", "Verdun", city="Verdun"), field("LFGW", "Verdun", "LFGW"),
                  field("FR-2", "Les Ailes", city="Sergy"), field("FR-3", "Les ailes"),
                  field("FR-4", "Auxerre")]
        ia.assign_names(fields)
        self.assertEqual([f["name"] for f in fields],
                         ["Verdun (F)", "Verdun LFGW (F)", "Les Ailes/Sergy (F)",
                          "Les ailes (F)", "Auxerre (F)"])


class CollationTest(unittest.TestCase):
    def test_order_folds_case_and_accents_and_breaks_ties_by_text(self):
        words = ["Zwickau", "Übersberg", "Löhne", "Aachen", "ähnlich", "Lohne", "Ahlen", "Essen",
                 "Éclaron", "Straßham", "Strasburg", "Strassen", "Aach", "Šumperk", "Ulm"]
        self.assertEqual(sorted(words, key=datalib.collation_key),
                         ["Aach", "Aachen", "Ahlen", "ähnlich", "Éclaron", "Essen", "Lohne",
                          "Löhne", "Strasburg", "Strassen", "Straßham", "Übersberg", "Ulm",
                          "Zwickau", "Šumperk"])


class AirfieldFileTest(unittest.TestCase):
    """A whole import from a database of three fields."""

    def build(self, directory):
        db = Path(directory, "airports.sqlite")
        db.unlink(missing_ok=True)
        con = sqlite3.connect(db)
        con.executescript("""
            CREATE TABLE airports (id INTEGER PRIMARY KEY, icao TEXT, faa TEXT, name TEXT,
                type TEXT, latitude REAL, longitude REAL, elevation_ft INTEGER,
                country_code TEXT, city TEXT);
            CREATE TABLE runways (id INTEGER PRIMARY KEY, airport_id INTEGER,
                length_ft INTEGER, surface TEXT);
            CREATE TABLE runway_ends (id INTEGER PRIMARY KEY, runway_id INTEGER, ident TEXT,
                heading_degT REAL);
            CREATE TABLE frequencies (airport_id INTEGER PRIMARY KEY, atis TEXT, tower TEXT,
                unicom TEXT);
            CREATE TABLE fuel_available (airport_id INTEGER, fuel_type TEXT);
            INSERT INTO airports VALUES
                (1, 'DE-0001', NULL, 'Übersberg Glider Field', 'small_airport',
                 48.45, 9.2833, 2600, 'DE', 'Reutlingen'),
                (2, 'LOWS', 'LOWS', 'Salzburg Airport', 'large_airport',
                 47.7933, 13.0043, 1411, 'AT', 'Salzburg'),
                (3, 'DE-0002', NULL, 'Some Heliport', 'heliport', 50, 8, 0, 'DE', ''),
                (4, 'DE-0003', NULL, 'Far North Airfield', 'small_airport', 56.5, 8, 0, 'DE', '');
            INSERT INTO runways VALUES (10, 1, 1312, 'grass'), (20, 2, 9022, 'asphalt'),
                (21, 2, 1000, 'grass');
            INSERT INTO runway_ends VALUES (200, 20, '15', 151.0), (201, 20, '33', 331.0);
            INSERT INTO frequencies VALUES (1, NULL, NULL, '122.9'), (2, '125.725', NULL, NULL);
            INSERT INTO fuel_available VALUES (2, 'JET A1'), (2, '100LL');
        """)
        con.commit()
        con.close()
        out = Path(directory, "flughafn.dat")
        with contextlib.redirect_stdout(io.StringIO()):
            ia.main(["import_airfields.py", str(db), str(out)])
        return out.read_bytes()

    def test_records_trailer_and_repeatability(self):
        with tempfile.TemporaryDirectory() as directory:
            first = self.build(directory)
            second = self.build(directory)
        self.assertEqual(first, second)
        lines = first.decode("cp1252").split("\r\n")
        self.assertEqual(lines[2:4], ["listenende", ""])
        self.assertEqual(lines[4:-1], ia.TRAILER)
        self.assertEqual(lines[-1], "")
        salzburg, uebersberg = lines[0], lines[1]
        self.assertEqual(salzburg,
                         "Salzburg (A)         4748N 1300E ???Î??? 3 15   ?? "
                         + "Quelle: OurAirports LOWS; ATIS 125Î725".ljust(200)
                         + " 2   1   1       2750  430 LOWS")
        self.assertEqual(uebersberg,
                         "Übersberg            4827N 0917E 122Î900 1 xx 2 ?? "
                         + "Quelle: OurAirports DE-0001".ljust(200)
                         + " 2             1 400   792 ----")


class PlacesTest(unittest.TestCase):
    @staticmethod
    def message(fields):
        """Encodes one town as the package stores it."""
        def varint(n):
            out = bytearray()
            while True:
                out.append((n & 0x7F) | (0x80 if n > 0x7F else 0))
                n >>= 7
                if not n:
                    return bytes(out)

        body = b""
        for number, value in fields:
            if isinstance(value, str):
                data = value.encode()
                body += varint(number << 3 | 2) + varint(len(data)) + data
            else:
                body += varint(number << 3) + varint(value)
        return varint(len(body)) + body

    def test_stream_decoding_keeps_the_running_coordinates(self):
        z = lambda n: (n << 1) ^ (n >> 63)
        data = (self.message([(1, z(1)), (2, "Aalen"), (3, "DE"), (7, "PPL"), (9, 68000),
                              (10, z(1009360)), (11, z(4883587))])
                + self.message([(1, z(2)), (2, "Zwickau"), (3, "DE"), (7, "PPL"),
                                (9, 90000), (10, z(1249640 - 1009360)),
                                (11, z(5071772 - 4883587))]))
        towns = list(ip.read_cities(data))
        self.assertEqual([t["name"] for t in towns], ["Aalen", "Zwickau"])
        self.assertAlmostEqual(towns[1]["lat"], 50.71772)
        self.assertAlmostEqual(towns[1]["lon"], 12.4964)

    def test_selection_and_names(self):
        def town(ident, name, population, admin="07", code="PPL", country="DE",
                 lat=51.0, lon=7.0):
            return {"cityId": ident, "name": name, "population": population,
                    "adminCode": admin, "featureCode": code, "country": country,
                    "lat": lat, "lon": lon}
        towns = ip.select_towns([
            town(1, "Senden", 20363, "07"), town(2, "Senden", 22275, "02"),
            town(3, "Kreuzberg", 147532, code="PPLX"), town(4, "Kleinstadt", 19999),
            town(5, "Basel", 170000, country="CH"), town(6, "Flensburg", 90000, lat=56.1),
            town(7, "Brandenburg an der Havel", 72000, "11"),
            town(8, "Wetter, Ruhr", 29146)])
        self.assertEqual([t["place"] for t in towns],
                         ["Senden (NRW)", "Senden (Bayern)", "Brandenburg a.d.H.",
                          "Wetter Ruhr"])


if __name__ == "__main__":
    unittest.main()
